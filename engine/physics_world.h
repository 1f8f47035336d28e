#pragma once
// The physics of a loaded scene (docs/frame.md, step 4): level geometry as static colliders, cars as
// raycast vehicles, movers, and trigger volumes as ghost objects whose overlaps with bodies begin
// entries. It takes fixed steps only, so the same frames give the same motion, bit for bit.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/drive_input.h"
#include "engine/scene.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btSequentialImpulseConstraintSolver;

namespace carsim {

class Vehicle;

// A car as a driver sees it.
struct CarState {
    const Node* node = nullptr;
    CarBuild build;
    Vec3 position;           // world position of the body's centre
    Vec3 forward;            // world direction of the car's own +Z
    float forwardSpeed = 0;  // m/s along `forward`; negative when rolling backwards
    float wheelbase = 0;     // m between the front and the rear axle
    float steer = 0;         // radians the front wheels are turned now, positive towards +X
    float wheelRoll = 0;     // radians the wheels have rolled since the car was built
    float sliding = 0;       // 0 while the tyres grip, up to 1 as they slide (they squeal)
};

// The body of an active object began to overlap the trigger of an active object.
struct Entry {
    Node* trigger;
    Node* body;
};

// Two players at most (the two-player city): player 0 drives the first active car tagged "Player" in
// scene order, player 1 the second.
inline constexpr size_t kPlayers = 2;

struct StageInput {
    float gameTime;  // this frame's game time: the frame delta
    float step;      // the fixed step's length, above 0
    Vec3 gravity;
    std::array<DriveInput, kPlayers> drives;  // for the players' cars
    std::array<bool, kPlayers> putBack{};     // the players who asked to be put back on the road now
    // The objects the game moved, turned, or turned on or off since the last stage, each standing for
    // everything inside it (Scene::changed).
    std::span<Node* const> changed;
};

class PhysicsWorld {
public:
    // The most fixed steps one stage takes (5 s of game time at the normal step of 0.02 s); the game
    // time beyond them is dropped (docs/physics.md).
    static constexpr size_t kMostStepsInAStage = 250;

    // Builds the physics of every solid, trigger and body of the scene; what is active joins at once.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics stage: takes what the game changed since the last one, then as many fixed steps as
    // the game time so far allows, and returns the entries they made, in scene order of the triggers
    // (valid until the next stage). Its cost grows with what is active and what changed, not with
    // what the scene holds; it allocates nothing once its lists have grown.
    const std::vector<Entry>& stage(const StageInput& input);
    // The fixed steps the last stage took.
    size_t stepsTaken() const { return stepsInStage_; }
    // Where the car `car` is drawn now, between its pose before the last step and its pose after it by
    // the share of a step that the game time has run since; nothing when it is no car in the world.
    std::optional<Pose> drawnPose(const Node& car) const;
    // The car that `player`'s drive input steers, if it is there.
    std::optional<CarState> playerCar(size_t player) const;

private:
    struct Member;
    struct Found {  // an entry by the places of its trigger and body in the scene's lists
        size_t trigger, body;
        size_t step;  // the stage's step that found it
    };
    using Members = std::vector<std::unique_ptr<Member>>;
    void addBody(Node& node);
    static void add(Members& list, std::unique_ptr<Member> member);
    std::array<Members*, 3> lists() { return {&solids_, &triggers_, &bodies_}; }
    // Every member on `node` or inside it.
    void syncInside(const Node& node);
    void sync(Member& member);
    void join(Member& member);
    void leave(Member& member);
    void moveMovers(float step);
    void takeStep(const StageInput& input);
    void sense();
    // Whether the member's exact box (it takes `size` as its own) is the one the previous sense() saw;
    // the box is then in the member's `sensed`. Worked out once a sense().
    bool stillSinceLastSense(Member& member, Vec3 size) const;
    // The active car tagged "Player" at place `player` among them in scene order, or null.
    Vehicle* playerAt(size_t player) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btGhostPairCallback> ghostPairs_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::vector<std::unique_ptr<Vehicle>> vehicles_;  // in scene order
    Members solids_, triggers_, bodies_;              // each in scene order
    // For each of the three lists, the place of its first member at or after each place in scene
    // order, and one more for the end: what lies inside an object is the stretch from its own place
    // to the end of what is inside it (Node::order, Node::insideEnd).
    std::array<std::vector<size_t>, 3> firstFrom_;
    std::vector<std::pair<Node*, Member*>> movers_;  // each mover with its solid, if it has one
    std::vector<Member*> moving_;                    // what a step may move: cars, movers, their insides
    // Destroyed first, while everything it holds is still there.
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    Vec3 gravity_;
    float floor_ = 0;         // m: a car below this has fallen out of the world
    double pendingTime_ = 0;  // game time not yet taken as a step
    float lastStep_ = 0;      // the length of the steps of the last stage
    double stepsTime_ = 0;    // the game time of the steps taken since the scene loaded
    // The places in triggers_ of the zones in the world, in order: sense() looks at these alone.
    std::vector<size_t> zonesInWorld_;
    // Trigger and body places that overlapped at the end of the last check, in order; and the next.
    std::vector<std::pair<size_t, size_t>> overlapping_, overlappingNow_;
    // Kept from stage to stage, so that a stage allocates nothing once they have grown.
    std::vector<Found> found_;
    std::vector<Entry> entries_;
    std::vector<size_t> candidates_;
    size_t stepsInStage_ = 0;
    size_t senses_ = 0;  // the calls of sense() so far
};

}  // namespace carsim
