#pragma once

namespace carsim {

// What a driver (the keyboard, the autopilot) asks of the player's car: throttle from −1 (full
// reverse) to 1, brake from 0 to 1, steering from −1 to 1 (positive turns towards the car's +X, as a
// positive turn about Y does). Values beyond the ranges are clamped.
struct DriveInput {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
};

}  // namespace carsim
