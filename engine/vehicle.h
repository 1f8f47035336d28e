#pragma once
// A car of the scene (`car` on a `body`, docs/scene-format.md): a rigid chassis carried by four
// raycast wheels, one under each lower corner of the body's box, pushed, braked and steered by a
// DriveInput within the limits of its build.
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <memory>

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
    // Puts the car at `pose`, at rest, as when the game places it.
    void place(const btTransform& pose);
    CarState state() const;

private:
    float forwardSpeed() const;

    Node& node_;
    CarBuild build_;
    float wheelbase_;
    std::unique_ptr<btBoxShape> box_;
    btCompoundShape shape_;
    std::unique_ptr<btRigidBody> chassis_;
    WheelRays rays_;
    std::unique_ptr<btRaycastVehicle> wheels_;
};

}  // namespace carsim
