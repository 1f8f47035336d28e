#pragma once
// A car of the scene (`car` on a `body`, docs/scene-format.md): a rigid chassis carried by four
// raycast wheels, one under each lower corner of the body's box, pushed, braked and steered by a
// DriveInput within the limits of its build.
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <memory>
#include <vector>

#include "engine/physics_world.h"
#include "engine/scene.h"
#include "engine/wheel_rays.h"

namespace carsim {

class Vehicle {
public:
    Vehicle(Node& node, btDynamicsWorld& world);
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    Node& node() const { return node_; }
    btRigidBody& chassis() { return *chassis_; }
    btRaycastVehicle& action() { return *wheels_; }

    // Before a step: the input (each part clamped to its range) becomes engine force, brakes and steering.
    void drive(const DriveInput& input, float step);
    // Puts the car at `pose`, at rest, as when the game places it; that is where it goes back to when
    // it has not stood on the road since the scene began.
    void place(const btTransform& pose);
    // After a step of `step` s: notes where the car stands on the road, and puts it back there when it
    // has been upside down, stuck off its wheels or below `floor` (m) for three seconds, or at once when
    // `now`. True when it was put back.
    bool recover(float step, float floor, bool now);
    CarState state() const;
    // Where the car is drawn a `share` (0 … 1) of the way from its pose before the last step to its
    // pose now: the picture between two steps.
    Pose between(float share) const;

private:
    float forwardSpeed() const;
    float sliding() const;
    int wheelsOnRoad(int& onAnything);
    btTransform backOnRoad() const;

    Node& node_;
    CarBuild build_;
    float wheelbase_;
    std::unique_ptr<btBoxShape> box_;
    btCompoundShape shape_;
    std::unique_ptr<btRigidBody> chassis_;
    WheelRays rays_;
    std::unique_ptr<btRaycastVehicle> wheels_;
    // Where it stood on the road, one pose each half second, the latest last; `home_` before any.
    std::vector<btTransform> onRoad_;
    btTransform home_;
    btTransform before_;  // its pose before the last step
    float sinceNoted_ = 0, lostFor_ = 0;
};

}  // namespace carsim
