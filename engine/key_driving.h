#pragma once
// A car driven by keys that are either held or not (the keyboard, the on-screen touch controls, the
// session command `drive S keys`): the steering wheel turns towards the held side at a person's pace,
// about 0.3 s from straight ahead to full lock, and back when the keys are let go; the lock narrows as
// the car goes faster, so a key held at speed bends the car's line and does not throw it into a spin.
// Forward is throttle; back brakes while the car rolls forwards and reverses once it has stopped.
#include <optional>

#include "engine/physics_world.h"

namespace carsim {

struct DriveKeys {
    bool forward = false, back = false, left = false, right = false, brake = false;
};

class KeySteering {
public:
    // The drive input for a frame of `gameTime` seconds with `keys` held; moves the wheel on.
    DriveInput next(const DriveKeys& keys, const std::optional<CarState>& car, float gameTime);
    // The steering the keys give now, as a share of the car's full lock (−1 … 1).
    float steer(const std::optional<CarState>& car) const;
    // The share of the car's full lock that the keys can reach at `car`'s speed.
    static float lock(const CarState& car);
    // Straight ahead again, as after a new scene.
    void centre() { wheel_ = 0; }

private:
    float wheel_ = 0;  // −1 … 1: the wheel's turn as a share of the lock at the car's speed
};

}  // namespace carsim
