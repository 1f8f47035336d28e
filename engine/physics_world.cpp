#include "engine/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/bullet_convert.h"
#include "engine/vehicle.h"

namespace carsim {
namespace {

// Who meets whom in the broadphase. The wheels cast their rays as the default group, so they find
// the solids alone; zones meet only bodies, and plain bodies meet only zones.
constexpr int kRays = btBroadphaseProxy::DefaultFilter;
constexpr int kSolids = btBroadphaseProxy::StaticFilter;
constexpr int kZones = btBroadphaseProxy::SensorTrigger;
constexpr int kCars = 1 << 6;
constexpr int kPlainBodies = 1 << 7;
constexpr int kSolidsMeet = kRays | kCars;
constexpr int kCarsMeet = kSolids | kCars | kZones;
constexpr int kZonesMeet = kCars | kPlainBodies;
constexpr int kPlainBodiesMeet = kZones;

// Zones and plain bodies only overlap: the broadphase finds their candidates and our exact box test
// decides, so no contact is ever worked out for them.
void contactsOfSolidsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse())
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::unique_ptr<btCollisionShape> boxShape(Vec3 size) {
    return std::make_unique<btBoxShape>(toBullet(size * 0.5f));
}

// The broadphase bounds of a zone or a plain body: the ball around its box, whose bounds stay the same
// however the box turns, so that a spinning star costs the broadphase nothing. The exact test of the
// two boxes decides an overlap.
std::unique_ptr<btCollisionShape> ballAround(Vec3 size) {
    return std::make_unique<btSphereShape>(toBullet(size * 0.5f).length());
}

// The height of the lowest corner of a solid's box.
float lowestOf(const Node& node) {
    const Mat3 turn = node.worldRotation();
    const Vec3 size = node.solid()->size;
    const float reach = std::abs(turn.column(0).y) * size.x + std::abs(turn.column(1).y) * size.y +
                        std::abs(turn.column(2).y) * size.z;
    return node.worldPosition().y - reach / 2;
}

const DriveInput kParked{0, 1, 0};  // a car nobody drives stands on its brakes
constexpr float kBelowWorld = 10;   // m under the lowest solid where a falling car is lost

// A scene has few contacts (its cars against the solids), so small pools do: the library's default
// clears megabytes at every scene load. Beyond them it takes memory from the heap.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// One physics object standing for one part of a scene object: a solid, a trigger's ghost, a body.
struct PhysicsWorld::Member {
    // The object's shape is `shape` (a car's chassis has its own); it starts where the node is.
    Member(Node& of, int ownGroup, int meets, std::unique_ptr<btCollisionShape> box,
           std::unique_ptr<btCollisionObject> physical, Vehicle* car = nullptr)
        : node(of),
          group(ownGroup),
          mask(meets),
          shape(std::move(box)),
          object(std::move(physical)),
          vehicle(car),
          synced(of.worldPose()) {
        if (object) object->setCollisionShape(shape.get());
        collider().setUserPointer(&node);  // what a wheel stands on
        collider().setWorldTransform(toBullet(synced));
        collider().setInterpolationWorldTransform(toBullet(synced));
    }
    btCollisionObject& collider() const { return object ? *object : vehicle->chassis(); }
    // A zone's or a plain body's bounds are a ball's, the same however it turns.
    bool turnsInItsBounds() const { return group == kZones || group == kPlainBodies; }

    Node& node;
    size_t index = 0;  // its place in its list
    int group, mask;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // null for a car, whose vehicle holds its chassis
    Vehicle* vehicle;
    Pose synced;  // the object's pose when the physics last took it or set it
    bool inWorld = false;
    // A zone's or a body's exact box at the last sense() that looked at it, that sense's number, and
    // whether the box was the same at the sense before.
    OrientedBox sensed{};
    size_t sensedAt = 0;
    bool still = false;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(smallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      ghostPairs_(std::make_unique<btGhostPairCallback>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    dispatcher_->setNearCallback(contactsOfSolidsOnly);
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs_.get());
    world_->setGravity(btVector3(0, 0, 0));
    // Only what moves by itself (cars, movers) has its bounds renewed in every step; the rest when
    // the game moves it (sync).
    world_->setForceUpdateAllAabbs(false);
    floor_ = scene.solids.empty() ? -std::numeric_limits<float>::infinity()
                                  : std::numeric_limits<float>::infinity();
    for (Node* node : scene.solids) {
        floor_ = std::min(floor_, lowestOf(*node) - kBelowWorld);
        auto shape = boxShape(node->solid()->size);
        auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
        if (node->motion()) {  // moved by its motion, and pushes what it meets as it goes
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        add(solids_,
            std::make_unique<Member>(*node, kSolids, kSolidsMeet, std::move(shape), std::move(body)));
    }
    for (Node* node : scene.triggers) {
        auto ghost = std::make_unique<btGhostObject>();
        ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ghost->setActivationState(ISLAND_SLEEPING);
        add(triggers_, std::make_unique<Member>(*node, kZones, kZonesMeet, ballAround(*node->triggerSize()),
                                                std::move(ghost)));
    }
    zonesInWorld_.reserve(triggers_.size());
    for (Node* node : scene.bodies) addBody(*node);
    for (Node* node : scene.movers) {
        auto solid = std::ranges::find_if(solids_, [node](const auto& m) { return &m->node == node; });
        movers_.emplace_back(node, solid == solids_.end() ? nullptr : solid->get());
    }
    // A step moves cars and movers, and with them whatever is inside them.
    auto movesInSteps = [](const Node* node) {
        for (; node; node = node->parent())
            if (node->car() || node->motion()) return true;
        return false;
    };
    for (auto* list : {&solids_, &triggers_, &bodies_})
        for (auto& member : *list)
            if (movesInSteps(&member->node)) moving_.push_back(member.get());
    const size_t objects = scene.root.insideEnd();
    for (size_t i = 0; i < lists().size(); ++i) {
        const Members& list = *lists()[i];
        firstFrom_[i].resize(objects + 1);
        size_t member = list.size();
        for (size_t place = objects + 1; place-- > 0;) {
            while (member > 0 && list[member - 1]->node.order() >= place) --member;
            firstFrom_[i][place] = member;
        }
    }
    syncInside(scene.root);  // what is active joins the world now, as part of loading the scene
}

// The library takes each object out of the world by a search of all the pairs of bounds that meet,
// and each ghost's out of its list: with many zones and bodies in one spot that is a cost of the
// cube. The pairs go first, in one pass, and the ghosts' lists with the ghosts.
PhysicsWorld::~PhysicsWorld() {
    btOverlappingPairCache& pairs = *broadphase_->getOverlappingPairCache();
    pairs.setInternalGhostPairCallback(nullptr);
    struct RemoveEvery final : btOverlapCallback {
        bool processOverlap(btBroadphasePair&) override { return true; }
    } removeEvery;
    pairs.processAllOverlappingPairs(&removeEvery, dispatcher_.get());
}

// A car's chassis is its body; any other body is a box that only finds zones. Each knows its place in
// the scene's list of bodies, by which entries are ordered.
void PhysicsWorld::addBody(Node& node) {
    std::unique_ptr<Member> member;
    if (node.car()) {
        Vehicle& vehicle = *vehicles_.emplace_back(std::make_unique<Vehicle>(node, *world_));
        member = std::make_unique<Member>(node, kCars, kCarsMeet, nullptr, nullptr, &vehicle);
    } else {
        auto box = std::make_unique<btCollisionObject>();
        box->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        box->setActivationState(ISLAND_SLEEPING);
        member = std::make_unique<Member>(node, kPlainBodies, kPlainBodiesMeet, ballAround(*node.bodySize()),
                                          std::move(box));
    }
    member->collider().setUserIndex(static_cast<int>(bodies_.size()));
    add(bodies_, std::move(member));
}

void PhysicsWorld::add(Members& list, std::unique_ptr<Member> member) {
    member->index = list.size();
    list.push_back(std::move(member));
}

const std::vector<Entry>& PhysicsWorld::stage(const StageInput& input) {
    // 1. What the game changed since the last stage: gravity, objects turned on or off, placed or turned.
    if (!(input.gravity == gravity_)) {
        gravity_ = input.gravity;
        world_->setGravity(toBullet(gravity_));
    }
    for (const Node* node : input.changed) syncInside(*node);
    // 2. Every fixed step that the game time allows, each checked for entries; a frame too short for
    //    a step still finds what the game moved into overlap.
    found_.clear();
    stepsInStage_ = 0;
    pendingTime_ += input.gameTime;
    lastStep_ = input.step;
    if (pendingTime_ < input.step) sense();
    // After a long stall a frame takes kMostStepsInAStage steps and drops the rest of its time: to
    // catch up would stall as long again, and against a time so large that a step no longer changes
    // it (1e15 s) the loop would never end.
    for (; pendingTime_ >= input.step; pendingTime_ -= input.step) {
        if (stepsInStage_ == kMostStepsInAStage) {
            pendingTime_ = 0;
            break;
        }
        takeStep(input);
    }
    if (!(pendingTime_ >= 0)) pendingTime_ = 0;  // a time that is not a number never makes a step
    // 3. In scene order of the triggers, then of the bodies; a pair that entered twice, in step order.
    std::ranges::sort(found_, [](const Found& a, const Found& b) {
        return std::tie(a.trigger, a.body, a.step) < std::tie(b.trigger, b.body, b.step);
    });
    entries_.clear();
    for (const Found& f : found_) entries_.push_back({&triggers_[f.trigger]->node, &bodies_[f.body]->node});
    return entries_;
}

void PhysicsWorld::takeStep(const StageInput& input) {
    moveMovers(input.step);
    size_t players = 0;  // the active cars tagged "Player" so far, in scene order
    for (auto& body : bodies_) {
        if (!body->vehicle) continue;
        const Node& car = body->vehicle->node();
        const size_t player = car.isActive() && car.tag() == "Player" ? players++ : kPlayers;
        if (body->inWorld)
            body->vehicle->drive(player < kPlayers ? input.drives[player] : kParked, input.step);
    }
    world_->stepSimulation(input.step, 0);  // exactly one step of that length
    stepsTime_ += input.step;
    players = 0;
    for (auto& body : bodies_) {
        if (!body->vehicle || !body->inWorld) continue;
        const Node& car = body->vehicle->node();
        const size_t player = car.isActive() && car.tag() == "Player" ? players++ : kPlayers;
        // A player's request to be put back is met in the stage's first step.
        const bool now = player < kPlayers && input.putBack[player] && stepsInStage_ == 0;
        body->vehicle->recover(input.step, floor_, now);
        const btTransform& pose = body->vehicle->chassis().getWorldTransform();
        body->node.setWorldPosition(fromBullet(pose.getOrigin()));
        body->node.setWorldRotation(fromBullet(pose.getBasis()));
        body->synced = body->node.worldPose();
    }
    for (Member* member : moving_) sync(*member);  // what the step moved, and what rides on it
    sense();
    ++stepsInStage_;
}

// Movers move their objects; a moving solid moves as a kinematic body, so that it pushes a car.
void PhysicsWorld::moveMovers(float step) {
    for (auto [node, solid] : movers_) {
        const Motion& motion = *node->motion();
        if (!node->isActive() || stepsTime_ < motion.after) continue;
        node->setWorldPosition(node->worldPosition() + motion.velocity * step);
        node->rotate(motion.spin * step);
        if (!solid || !solid->inWorld) continue;
        solid->synced = node->worldPose();
        solid->collider().setWorldTransform(toBullet(solid->synced));  // its speed comes from the change
    }
}

void PhysicsWorld::syncInside(const Node& node) {
    for (size_t i = 0; i < lists().size(); ++i) {
        Members& list = *lists()[i];
        for (size_t m = firstFrom_[i][node.order()]; m < firstFrom_[i][node.insideEnd()]; ++m) sync(*list[m]);
    }
}

// An object that is off takes no part; one the game placed or turned is put there at rest.
void PhysicsWorld::sync(Member& member) {
    if (!member.node.isActive()) {
        if (member.inWorld) leave(member);
        return;
    }
    if (const Pose& now = member.node.worldPose(); !(now == member.synced)) {
        const bool boundsMove = !member.turnsInItsBounds() || !(now.position == member.synced.position);
        member.synced = now;
        if (member.vehicle) {
            member.vehicle->place(toBullet(now));
        } else {
            member.object->setWorldTransform(toBullet(now));
            member.object->setInterpolationWorldTransform(toBullet(now));
            if (member.inWorld && boundsMove) world_->updateSingleAabb(member.object.get());
        }
    }
    if (!member.inWorld) join(member);
}

void PhysicsWorld::join(Member& member) {
    member.inWorld = true;
    if (member.group == kZones)
        zonesInWorld_.insert(std::ranges::lower_bound(zonesInWorld_, member.index), member.index);
    if (member.vehicle) world_->addAction(&member.vehicle->action());
    if (auto* body = btRigidBody::upcast(&member.collider()))
        world_->addRigidBody(body, member.group, member.mask);
    else
        world_->addCollisionObject(&member.collider(), member.group, member.mask);
}

void PhysicsWorld::leave(Member& member) {
    member.inWorld = false;
    if (member.group == kZones) zonesInWorld_.erase(std::ranges::lower_bound(zonesInWorld_, member.index));
    if (member.vehicle) world_->removeAction(&member.vehicle->action());
    if (auto* body = btRigidBody::upcast(&member.collider()))
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(&member.collider());
}

// The zones' ghosts hold the bodies whose bounds meet theirs; the exact test of the two turned boxes
// decides, so touching faces stay apart as docs/frame.md says.
void PhysicsWorld::sense() {
    // New bounds of what the step moved. The broadphase pairs what comes to overlap at once, so the
    // ghosts are up to date without a whole pass (a second pass in a step would shuffle every moving
    // object between the broadphase's trees).
    world_->updateAabbs();
    ++senses_;
    overlappingNow_.clear();  // made in order: zones in order, each one's bodies sorted
    for (size_t t : zonesInWorld_) {
        Member& trigger = *triggers_[t];
        const auto& ghost = static_cast<const btGhostObject&>(*trigger.object);
        if (ghost.getNumOverlappingObjects() == 0) continue;
        candidates_.clear();
        for (int i = 0; i < ghost.getNumOverlappingObjects(); ++i)
            candidates_.push_back(static_cast<size_t>(ghost.getOverlappingObject(i)->getUserIndex()));
        std::ranges::sort(candidates_);
        const bool zoneStill = stillSinceLastSense(trigger, *trigger.node.triggerSize());
        // The zone's pairs of the last sense, walked along with its sorted candidates.
        auto last = std::ranges::lower_bound(overlapping_, std::pair(t, size_t{0}));
        for (size_t b : candidates_) {
            Member& body = *bodies_[b];
            if (&body.node == &trigger.node) continue;
            const bool bodyStill = stillSinceLastSense(body, *body.node.bodySize());
            while (last != overlapping_.end() && *last < std::pair(t, b)) ++last;
            const bool was = last != overlapping_.end() && *last == std::pair(t, b);
            // Where neither moved since the last look, their overlap is what it was: many zones and
            // bodies in one spot cost a look each, not an exact test for each pair at every step.
            if (!(zoneStill && bodyStill ? was : overlaps(trigger.sensed, body.sensed))) continue;
            overlappingNow_.emplace_back(t, b);
            if (!was) found_.push_back({t, b, stepsInStage_});
        }
    }
    std::swap(overlapping_, overlappingNow_);
}

bool PhysicsWorld::stillSinceLastSense(Member& member, Vec3 size) const {
    if (member.sensedAt == senses_) return member.still;
    const OrientedBox box = member.node.box(size);
    member.still = member.sensedAt + 1 == senses_ && box.centre == member.sensed.centre &&
                   box.halfSize == member.sensed.halfSize && box.rotation.m == member.sensed.rotation.m;
    member.sensed = box;
    member.sensedAt = senses_;
    return member.still;
}

Vehicle* PhysicsWorld::playerAt(size_t player) const {
    for (const auto& vehicle : vehicles_)
        if (vehicle->node().isActive() && vehicle->node().tag() == "Player" && player-- == 0)
            return vehicle.get();
    return nullptr;
}

std::optional<Pose> PhysicsWorld::drawnPose(const Node& car) const {
    for (const auto& body : bodies_)
        if (body->vehicle && &body->node == &car && body->inWorld) {
            const double share = lastStep_ > 0 ? std::clamp(pendingTime_ / lastStep_, 0.0, 1.0) : 1.0;
            return body->vehicle->between(static_cast<float>(share));
        }
    return std::nullopt;
}

std::optional<CarState> PhysicsWorld::playerCar(size_t player) const {
    const Vehicle* car = playerAt(player);
    if (!car) return std::nullopt;
    return car->state();
}

}  // namespace carsim
