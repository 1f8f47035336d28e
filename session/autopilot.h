#pragma once
// The autopilot of the session command `drive` (docs/physics.md): it drives the player's car along
// the first active course of the scene through the same drive input a player's keys give, so a
// course it wins is won by the car's real motion.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/physics_world.h"
#include "engine/scene.h"

namespace carsim {

class Autopilot {
public:
    // The input for the coming frame; nothing when the scene has no active course or player's car.
    std::optional<DriveInput> decide(const Scene& scene, const std::optional<CarState>& car);

private:
    void advance(const std::vector<Vec3>& points, const CarState& car);
    Vec3 lookAhead(const std::vector<Vec3>& points, const CarState& car) const;
    float steering(const CarState& car, Vec3 target) const;
    float speedLimit(const std::vector<Vec3>& points, const CarState& car) const;

    const Node* course_ = nullptr;  // the object whose course is being driven
    size_t next_ = 0;               // the waypoint driven towards; the course's size once it is done
};

}  // namespace carsim
