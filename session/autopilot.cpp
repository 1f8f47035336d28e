#include "session/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace carsim {
namespace {

constexpr float kReach = 2.5f;         // m: a waypoint this close (on the ground plan) is reached
constexpr float kLateral = 6;          // m/s² of sideways acceleration it allows itself in a turn
constexpr float kWide = 0.75f;         // m it may swing wide of the next leg after a waypoint
constexpr float kLeastLook = 5;        // m: the least distance it looks ahead along a leg
constexpr float kLookPerSpeed = 0.6f;  // s: and how far it looks ahead at speed
constexpr float kMostDecel = 4;        // m/s² of braking it plans with, at most
constexpr float kCreep = 3;            // m/s: the least speed it drives at before the end
constexpr float kSpeedGain = 0.5f;     // throttle or brake per m/s of speed error
constexpr float kSlack = 0.5f;         // m/s above the limit that it lets the car coast
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// Where things are on the ground plan: the height plays no part in following a course.
struct Flat {
    float x = 0, z = 0;
};
Flat flat(Vec3 v) {
    return {v.x, v.z};
}
Flat operator-(Flat a, Flat b) {
    return {a.x - b.x, a.z - b.z};
}
float dot(Flat a, Flat b) {
    return a.x * b.x + a.z * b.z;
}
float length(Flat a) {
    return std::hypot(a.x, a.z);
}
// The angle that turns `from` onto `to`, positive towards +X of `from` (as a positive turn about Y).
float turnAngle(Flat from, Flat to) {
    return std::atan2(from.z * to.x - from.x * to.z, dot(from, to));
}

// The fastest a car may take a waypoint where the course turns by `angle`: it passes through the
// waypoint and then turns on an arc, and on that arc it swings no more than kWide beyond the next leg.
float cornerSpeed(float angle) {
    const float outward = 1 - std::cos(angle);
    if (outward < 1e-6f) return std::numeric_limits<float>::infinity();
    return std::sqrt(kLateral * kWide / outward);
}

}  // namespace

std::optional<DriveInput> Autopilot::decide(const Scene& scene, const std::optional<CarState>& car) {
    const Node* course = scene.firstActiveCourse();
    if (!course || !car) return std::nullopt;
    if (course != course_) {  // another course came on: it is driven from its start
        course_ = course;
        next_ = 0;
    }
    const std::vector<Vec3>& points = course->course();
    advance(points, *car);
    if (next_ == points.size()) return DriveInput{0, 1, 0};  // at the end: stand on the brakes
    const float limit = speedLimit(points, *car), speed = car->forwardSpeed;
    DriveInput input{0, 0, steering(*car, lookAhead(points, *car))};
    if (speed < limit)
        input.throttle = std::min(1.0f, (limit - speed) * kSpeedGain);
    else if (speed > limit + kSlack)
        input.brake = std::min(1.0f, (speed - limit) * kSpeedGain);
    return input;
}

// A waypoint is reached when the car comes close to it, or passes it: crosses the line through it
// square to the leg that leads there (for the first, the leg that leads on).
void Autopilot::advance(const std::vector<Vec3>& points, const CarState& car) {
    while (next_ < points.size()) {
        const Flat point = flat(points[next_]), away = flat(car.position) - point;
        Flat leg{};
        if (next_ > 0)
            leg = point - flat(points[next_ - 1]);
        else if (points.size() > 1)
            leg = flat(points[1]) - point;
        if (length(away) >= kReach && dot(away, leg) <= 0) return;
        ++next_;
    }
}

// The point it steers for: on the leg into the next waypoint, a speed-dependent distance beyond the
// car's place along it, and never beyond the waypoint, so every waypoint is driven through.
Vec3 Autopilot::lookAhead(const std::vector<Vec3>& points, const CarState& car) const {
    const Vec3 to = points[next_];
    if (next_ == 0) return to;
    const Vec3 from = points[next_ - 1];
    const Flat leg = flat(to) - flat(from);
    const float legLength = length(leg);
    const float along = dot(flat(car.position) - flat(from), leg) / std::max(legLength, 1e-6f) +
                        std::max(kLeastLook, kLookPerSpeed * std::abs(car.forwardSpeed));
    if (along >= legLength) return to;
    return from + (to - from) * (along / legLength);
}

// Pure pursuit: the arc through the car and the target, as the front wheels bend it.
float Autopilot::steering(const CarState& car, Vec3 target) const {
    const Flat towards = flat(target) - flat(car.position);
    const float distance = std::max(length(towards), kReach);
    const float alpha = turnAngle(flat(car.forward), towards);
    const float wheels = std::atan(2 * car.wheelbase * std::sin(alpha) / distance) * kDegrees;
    return std::clamp(wheels / car.build.maxSteer, -1.0f, 1.0f);
}

// The speed the car may have now so that it can still slow down for every turn ahead, and come to a
// stop at the course's last point, braking no harder than it plans to.
float Autopilot::speedLimit(const std::vector<Vec3>& points, const CarState& car) const {
    const float decel = std::min(kMostDecel, car.build.brakeForce / car.build.mass / 2);
    const float horizon = car.build.topSpeed * car.build.topSpeed / (2 * decel);
    float limit = car.build.topSpeed, ahead = 0;
    for (size_t j = next_; j < points.size() && ahead <= horizon; ++j) {
        const Flat point = flat(points[j]);
        ahead += length(point - (j == next_ ? flat(car.position) : flat(points[j - 1])));
        float here = 0;  // the course ends at its last point
        if (j + 1 < points.size()) {
            const Flat legIn = point - (j > 0 ? flat(points[j - 1]) : flat(car.position));
            here = cornerSpeed(turnAngle(legIn, flat(points[j + 1]) - point));
        }
        limit = std::min(limit, std::sqrt(here * here + 2 * decel * ahead));
    }
    // Facing away from the next point, it turns round slowly.
    if (std::abs(turnAngle(flat(car.forward), flat(points[next_]) - flat(car.position))) > 1.0f)
        limit = std::min(limit, kCreep);
    return std::max(limit, kCreep);
}

}  // namespace carsim
