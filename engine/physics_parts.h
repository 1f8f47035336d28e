#pragma once
// What a scene file says about an object's part in the physics and in the picture
// (docs/scene-format.md): level geometry, a car's build and an authored mover. Plain data: the physics
// world reads it when a scene loads, the renderer draws the boxes.
#include <cstdint>
#include <string>

#include "platform/vec3.h"

namespace carsim {

// How the renderer paints a box's faces (`surface`): the look only, never the physics.
enum class Surface : std::uint8_t { plain, road, ground, water, concrete, building };

// A `solid` (a collider that is drawn) or a `visual` (drawn only): centred on its object, turned with it.
struct ColouredBox {
    Vec3 size;                      // full size along the object's own axes, in metres
    Vec3 colour{0.6f, 0.6f, 0.6f};  // red, green, blue, each 0..1
    Surface surface = Surface::plain;
    std::string model;  // a glTF file in content/ drawn to fill the box, or "" for the box itself
};

// A `car`: the object's body box is the chassis of a raycast vehicle with a wheel under each lower
// corner. Every key the file leaves out keeps its default here.
struct CarBuild {
    float mass = 1200;         // kg
    float topSpeed = 30;       // m/s; the engine pushes no harder beyond it
    float engineForce = 6000;  // N at full throttle, shared by the four wheels
    float brakeForce = 12000;  // N at full brake, shared by the four wheels
    float maxSteer = 30;       // degrees the front wheels turn at full steering
    float wheelRadius = 0.4f;  // m
};

// A `motion`: from `after` seconds of the scene's game time on, the object moves at `velocity` (world
// axes, m/s) and turns at `spin` (degrees a second about its own axes), one fixed step at a time.
struct Motion {
    Vec3 velocity;
    Vec3 spin;
    float after = 0;
};

}  // namespace carsim
