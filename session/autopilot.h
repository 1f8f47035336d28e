#pragma once
// The autopilot of the session command `drive` (docs/physics.md): it drives the player's car along
// the first active course of the scene through the same drive input a player's keys give, so a
// course it wins is won by the car's real motion.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/key_driving.h"
#include "engine/physics_world.h"
#include "engine/scene.h"

namespace carsim {

class Autopilot {
public:
    // How boldly it drives.
    struct Manner {
        float lateral = 6;          // m/s² of sideways acceleration it allows itself in a turn
        float lookPerSpeed = 0.6f;  // s: how far ahead along the course it steers for, at speed
    };
    Autopilot() = default;
    explicit Autopilot(Manner manner) : manner_(manner) {}

    // The input for the coming frame; nothing when the scene has no active course or player's car.
    std::optional<DriveInput> decide(const Scene& scene, const std::optional<CarState>& car);

    // The steering it would ask for with the car at `car`, towards the waypoint it drives to now.
    std::optional<float> steeringAt(const CarState& car) const;

private:
    void advance(const std::vector<Vec3>& points, const CarState& car);
    Vec3 lookAhead(const std::vector<Vec3>& points, const CarState& car) const;
    float steering(const CarState& car, Vec3 target) const;
    float speedLimit(const std::vector<Vec3>& points, const CarState& car) const;

    Manner manner_;
    const Node* course_ = nullptr;  // the object whose course is being driven
    size_t next_ = 0;               // the waypoint driven towards; the course's size once it is done
};

// The driver of `drive S keys`: the autopilot's wishes carried out as a person at a keyboard does.
// Each of forward, brake, left and right is held or not, chosen again only every 0.25 s of game time,
// and the car steers through the keyboard's own wheel (KeySteering).
class KeyDriver {
public:
    // The input for the coming frame of `gameTime` seconds; nothing without a course and a car.
    std::optional<DriveInput> decide(const Scene& scene, const std::optional<CarState>& car, float gameTime);
    // The keys it holds now: what a test presses on the desktop's keyboard or touch controls.
    const DriveKeys& keys() const { return keys_; }

private:
    DriveKeys choose(const DriveInput& wanted, const CarState& car, float gameTime) const;
    float missAfter(const DriveKeys& keys, CarState car, float frame) const;

    // A person reacts late and steers in steps: it looks further ahead and corners more gently.
    Autopilot pilot_{{.lateral = 4, .lookPerSpeed = 1.0f}};
    KeySteering steering_;
    DriveKeys keys_;
    double sinceChoice_ = -1;  // game time since the keys were last chosen; below 0 before the first
};

}  // namespace carsim
