#pragma once
// The physics of a loaded scene (docs/frame.md, step 4): level geometry as static colliders, cars as
// raycast vehicles, movers, and trigger volumes as ghost objects whose overlaps with bodies begin
// entries. It takes fixed steps only, so the same frames give the same motion, bit for bit.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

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

// What a driver (the keyboard, the autopilot) asks of the player's car: throttle from −1 (full
// reverse) to 1, brake from 0 to 1, steering from −1 to 1 (positive turns towards the car's +X, as a
// positive turn about Y does). Values beyond the ranges are clamped.
struct DriveInput {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
};

// A car as a driver sees it.
struct CarState {
    const Node* node = nullptr;
    CarBuild build;
    Vec3 position;           // world position of the body's centre
    Vec3 forward;            // world direction of the car's own +Z
    float forwardSpeed = 0;  // m/s along `forward`; negative when rolling backwards
    float wheelbase = 0;     // m between the front and the rear axle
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
};

class PhysicsWorld {
public:
    // Builds the physics of every solid, trigger and body of the scene; what is active joins at once.
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics stage: takes what the game changed since the last one, then as many fixed steps as
    // the game time so far allows, and returns the entries they made, in scene order of the triggers.
    std::vector<Entry> stage(const StageInput& input);
    // The car that `player`'s drive input steers, if it is there.
    std::optional<CarState> playerCar(size_t player) const;

private:
    struct Member;
    struct Found {  // an entry by the places of its trigger and body in the scene's lists
        size_t trigger, body;
    };
    void addBody(Node& node);
    void syncWithScene();
    void sync(Member& member);
    void join(Member& member);
    void leave(Member& member);
    void moveMovers(float step);
    void takeStep(const StageInput& input, std::vector<Found>& found);
    void sense(std::vector<Found>& found);
    std::vector<Vehicle*> players() const;  // the active cars tagged "Player", in scene order

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btGhostPairCallback> ghostPairs_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::vector<std::unique_ptr<Vehicle>> vehicles_;                   // in scene order
    std::vector<std::unique_ptr<Member>> solids_, triggers_, bodies_;  // each in scene order
    std::vector<std::pair<Node*, Member*>> movers_;  // each mover with its solid, if it has one
    std::vector<Member*> moving_;                    // what a step may move: cars, movers, their insides
    // Destroyed first, while everything it holds is still there.
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    Vec3 gravity_;
    double pendingTime_ = 0;  // game time not yet taken as a step
    double stepsTime_ = 0;    // the game time of the steps taken since the scene loaded
    std::set<std::pair<Node*, Node*>> overlapping_;  // trigger and body, at the end of the last check
};

}  // namespace carsim
