#include "engine/vehicle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/bullet_convert.h"

namespace carsim {
namespace {

// The suspension, in the raycast vehicle's terms: stiffness and damping per kilogram of chassis.
constexpr float kSpringLength = 0.3f;  // m, the springs' length at rest
constexpr float kStiffness = 20;
constexpr float kSag = 9.81f / (4 * kStiffness);  // m the springs give under the car's own weight
constexpr float kDampingCompression = 4.4f;
constexpr float kDampingRelaxation = 2.3f;
// Grip of the tyres, as a friction coefficient; generous, so a car that a driver keeps within its
// limits holds its line.
constexpr float kTyreGrip = 1.8f;
// Side forces act this fraction of the way up from the road: a turn leans the car but rarely rolls it.
constexpr float kRollInfluence = 0.1f;
constexpr float kLinearDamping = 0.05f, kAngularDamping = 0.3f;
constexpr int kWheels = 4;
// Putting a lost car back on the road.
constexpr float kLostFor = 3;        // s upside down, stuck or below the world before it is put back
constexpr float kNoteEvery = 0.5f;   // s between the poses it keeps of the car on the road
constexpr size_t kNotes = 8;         // poses kept: the last four seconds on the road
constexpr size_t kBehind = 2;        // it goes back to the pose this many notes before the last
constexpr float kUpright = 0.3f;     // the car's up axis below this height is on its side or roof
constexpr float kLevel = 0.9f;       // and above this, standing level enough to note
constexpr float kStuckSpeed = 0.5f;  // m/s: slower than this off its wheels, it is stuck
constexpr float kDropIn = 0.3f;      // m above a noted pose that it is put back, its springs free

float clamp(float value, float low, float high) {
    return std::clamp(value, low, high);
}

}  // namespace

// The wheel mounts sit at the height where the loaded springs hold the bottoms of the wheels level
// with the bottom of the body's box; the chassis collider is the part of the box above the mounts,
// so the car rests on its wheels, and its centre of mass (the object's position) sits low in it.
Vehicle::Vehicle(Node& node, btDynamicsWorld& world) : node_(node), build_(*node.car()), rays_(world) {
    const Vec3 half = *node.bodySize() * 0.5f;
    const float radius = build_.wheelRadius;
    // A flat box keeps at least the top quarter of its height as collider.
    const float mount = std::min(-half.y + radius + kSpringLength - kSag, half.y * 0.5f);
    const float colliderHalfHeight = (half.y - mount) / 2;
    box_ = std::make_unique<btBoxShape>(btVector3(half.x, colliderHalfHeight, half.z));
    shape_.addChildShape(btTransform(btMatrix3x3::getIdentity(), btVector3(0, mount + colliderHalfHeight, 0)),
                         box_.get());
    btVector3 inertia;
    shape_.calculateLocalInertia(build_.mass, inertia);
    chassis_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(build_.mass, nullptr, &shape_, inertia));
    chassis_->setWorldTransform(toBullet(node.worldPose()));
    chassis_->setInterpolationWorldTransform(chassis_->getWorldTransform());
    chassis_->setActivationState(DISABLE_DEACTIVATION);  // it answers its input even after standing still
    chassis_->setDamping(kLinearDamping, kAngularDamping);

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = kStiffness;
    tuning.m_suspensionCompression = kDampingCompression;
    tuning.m_suspensionDamping = kDampingRelaxation;
    tuning.m_maxSuspensionTravelCm = kSpringLength * 100;
    tuning.m_frictionSlip = kTyreGrip;
    tuning.m_maxSuspensionForce = build_.mass * 9.81f * 2;  // one wheel can carry a hard landing
    wheels_ = std::make_unique<btRaycastVehicle>(tuning, chassis_.get(), &rays_);
    wheels_->setCoordinateSystem(0, 1, 2);  // right +X, up +Y, forward +Z, as the scene's objects
    const float axle = half.z - radius;
    wheelbase_ = 2 * axle;
    for (const float z : {axle, -axle})  // front wheels first: they steer
        for (const float x : {-half.x, half.x}) {
            btWheelInfo& wheel = wheels_->addWheel(btVector3(x, mount, z), btVector3(0, -1, 0),
                                                   btVector3(-1, 0, 0), kSpringLength, radius, tuning, z > 0);
            wheel.m_rollInfluence = kRollInfluence;
        }
    wheels_->resetSuspension();
    home_ = before_ = chassis_->getWorldTransform();
}

void Vehicle::drive(const DriveInput& input, float step) {
    before_ = chassis_->getWorldTransform();
    const float throttle = clamp(input.throttle, -1, 1), brake = clamp(input.brake, 0, 1),
                steer = clamp(input.steer, -1, 1);
    // Braking wins over the throttle, and the engine stops pushing at top speed either way.
    const float speed = forwardSpeed() * (throttle < 0 ? -1.0f : 1.0f);
    const bool pushing = brake == 0 && throttle != 0 && speed < build_.topSpeed;
    const float force = pushing ? throttle * build_.engineForce / kWheels : 0;
    // The wheels' brake is an impulse over one step.
    const float brakeImpulse = brake * build_.brakeForce / kWheels * step;
    const auto steering = static_cast<float>(steer * build_.maxSteer * std::numbers::pi / 180);
    for (int i = 0; i < kWheels; ++i) {
        wheels_->applyEngineForce(force, i);
        wheels_->setBrake(brakeImpulse, i);
        wheels_->setSteeringValue(i < 2 ? steering : 0, i);
    }
}

void Vehicle::place(const btTransform& pose) {
    chassis_->setWorldTransform(pose);
    chassis_->setInterpolationWorldTransform(pose);
    chassis_->setLinearVelocity(btVector3(0, 0, 0));
    chassis_->setAngularVelocity(btVector3(0, 0, 0));
    chassis_->clearForces();
    wheels_->resetSuspension();
    for (int i = 0; i < kWheels; ++i) wheels_->updateWheelTransform(i, false);
    before_ = pose;  // drawn there at once, not swept there
    home_ = pose;    // where the road poses it has kept are still where it goes back to
    lostFor_ = 0;
}

// The wheels that stand on a piece of road (a solid inside an object named "Road", as the course
// tool lays them) in the step just taken, and in `onAnything` those that stand on any solid.
int Vehicle::wheelsOnRoad(int& onAnything) {
    int road = 0;
    onAnything = 0;
    for (const btCollisionObject* ground : rays_.takeMet()) {
        if (!ground) continue;
        ++onAnything;
        for (const auto* node = static_cast<const Node*>(ground->getUserPointer()); node;
             node = node->parent())
            if (node->name() == "Road") {
                ++road;
                break;
            }
    }
    return road;
}

bool Vehicle::recover(float step, float floor, bool now) {
    const btTransform& pose = chassis_->getWorldTransform();
    const float up = pose.getBasis().getColumn(1).y();
    int onAnything = 0;
    const int onRoad = wheelsOnRoad(onAnything);
    sinceNoted_ += step;
    if (onRoad >= 3 && up > kLevel && sinceNoted_ >= kNoteEvery) {
        if (onRoad_.size() == kNotes) onRoad_.erase(onRoad_.begin());
        onRoad_.push_back(pose);
        sinceNoted_ = 0;
    }
    const bool stuck = onAnything < 2 && chassis_->getLinearVelocity().length() < kStuckSpeed;
    const bool lost = up < kUpright || stuck || pose.getOrigin().y() < floor;
    lostFor_ = lost ? lostFor_ + step : 0;
    if (!now && lostFor_ < kLostFor) return false;
    place(backOnRoad());
    return true;
}

// A little behind where it last stood on the road, facing the way it then faced, level.
btTransform Vehicle::backOnRoad() const {
    const std::vector<btTransform>& kept = onRoad_;
    const btTransform from =
        kept.empty() ? home_ : kept[kept.size() > kBehind ? kept.size() - 1 - kBehind : 0];
    btVector3 ahead = from.getBasis().getColumn(2);
    const auto heading = static_cast<btScalar>(std::atan2(ahead.x(), ahead.z()));
    btTransform pose(btQuaternion(btVector3(0, 1, 0), heading), from.getOrigin() + btVector3(0, kDropIn, 0));
    return pose;
}

// How far the tyres slide: the library's skid of the wheel that grips least, 1 gripping fully.
float Vehicle::sliding() const {
    float grip = 1;
    for (int i = 0; i < kWheels; ++i)
        if (wheels_->getWheelInfo(i).m_raycastInfo.m_isInContact)
            grip = std::min(grip, static_cast<float>(wheels_->getWheelInfo(i).m_skidInfo));
    return std::clamp(1 - grip, 0.0f, 1.0f);
}

Pose Vehicle::between(float share) const {
    const btTransform& now = chassis_->getWorldTransform();
    const btVector3 place = before_.getOrigin().lerp(now.getOrigin(), share);
    const btQuaternion turn = before_.getRotation().slerp(now.getRotation(), share);
    return {fromBullet(place), fromBullet(btMatrix3x3(turn))};
}

float Vehicle::forwardSpeed() const {
    return chassis_->getLinearVelocity().dot(chassis_->getWorldTransform().getBasis().getColumn(2));
}

CarState Vehicle::state() const {
    return {&node_,
            build_,
            node_.worldPosition(),
            node_.worldRotation().column(2),
            forwardSpeed(),
            wheelbase_,
            static_cast<float>(wheels_->getSteeringValue(0)),
            static_cast<float>(wheels_->getWheelInfo(0).m_rotation),
            sliding()};
}

}  // namespace carsim
