#include "session/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "platform/portable_maths.h"

namespace carsim {
namespace {

constexpr float kReach = 2.5f;      // m: a waypoint this close (on the ground plan) is reached
constexpr float kWide = 0.75f;      // m it may swing wide of the next leg after a waypoint
constexpr float kLeastLook = 5;     // m: the least distance it looks ahead along a leg
constexpr float kMostDecel = 4;     // m/s² of braking it plans with, at most
constexpr float kCreep = 3;         // m/s: the least speed it drives at before the end
constexpr float kSpeedGain = 0.5f;  // throttle or brake per m/s of speed error
constexpr float kSlack = 0.5f;      // m/s above the limit that it lets the car coast
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
constexpr double kReaction = 0.25;  // s of game time between a key driver's choices
constexpr double kSettle = 0.15;    // s after a choice's keys are let go that it judges the car by
constexpr float kKeyOn = 0.3f;      // the autopilot's throttle or brake that a key driver presses for
constexpr float kFallbackFrame = 1.0f / 60;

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
    return static_cast<float>(portableLength(a.x, a.z));
}
// The angle that turns `from` onto `to`, positive towards +X of `from` (as a positive turn about Y).
float turnAngle(Flat from, Flat to) {
    return portableAtan2(from.z * to.x - from.x * to.z, dot(from, to));
}

// The fastest a car may take a waypoint where the course turns by `angle`: it passes through the
// waypoint and then turns on an arc, and on that arc it swings no more than kWide beyond the next leg.
float cornerSpeed(float angle, float lateral) {
    const float outward = 1 - std::cos(angle);
    if (outward < 1e-6f) return std::numeric_limits<float>::infinity();
    return std::sqrt(lateral * kWide / outward);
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

std::optional<float> Autopilot::steeringAt(const CarState& car) const {
    if (!course_) return std::nullopt;
    Autopilot there = *this;  // the waypoints it would have reached by then
    there.advance(course_->course(), car);
    if (there.next_ >= course_->course().size()) return std::nullopt;
    return there.steering(car, there.lookAhead(course_->course(), car));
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
                        std::max(kLeastLook, manner_.lookPerSpeed * std::abs(car.forwardSpeed));
    if (along >= legLength) return to;
    return from + (to - from) * (along / legLength);
}

// Pure pursuit: the arc through the car and the target, as the front wheels bend it.
float Autopilot::steering(const CarState& car, Vec3 target) const {
    const Flat towards = flat(target) - flat(car.position);
    const float distance = std::max(length(towards), kReach);
    const float alpha = turnAngle(flat(car.forward), towards);
    const float wheels = portableAtan(2 * car.wheelbase * std::sin(alpha) / distance) * kDegrees;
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
            here = cornerSpeed(turnAngle(legIn, flat(points[j + 1]) - point), manner_.lateral);
        }
        limit = std::min(limit, std::sqrt(here * here + 2 * decel * ahead));
    }
    // Facing away from the next point, it turns round slowly.
    if (std::abs(turnAngle(flat(car.forward), flat(points[next_]) - flat(car.position))) > 1.0f)
        limit = std::min(limit, kCreep);
    return std::max(limit, kCreep);
}

std::optional<DriveInput> KeyDriver::decide(const Scene& scene, const std::optional<CarState>& car,
                                            float gameTime) {
    const auto wanted = pilot_.decide(scene, car);  // every frame, so that it keeps count of its waypoints
    if (!wanted) return std::nullopt;
    if (sinceChoice_ < 0 || sinceChoice_ >= kReaction - 1e-6) {
        keys_ = choose(*wanted, *car, gameTime);
        sinceChoice_ = 0;
    }
    sinceChoice_ += gameTime;
    return steering_.next(keys_, car, gameTime);
}

// Throttle and brake as the autopilot asks for them, when it asks for more than a touch; of left,
// neither and right, the one after which, 0.25 s on, the car's wheel is nearest to what the autopilot
// would then ask for: the car's heading is carried on by the wheel as it turns, so the driver steers
// ahead of the bend and eases off before it has turned too far, as a person learns to.
DriveKeys KeyDriver::choose(const DriveInput& wanted, const CarState& car, float gameTime) const {
    DriveKeys keys;
    keys.forward = wanted.throttle > kKeyOn;
    keys.brake = wanted.brake > kKeyOn;
    const float frame = gameTime > 0 ? gameTime : kFallbackFrame;
    float best = std::numeric_limits<float>::infinity();
    DriveKeys chosen = keys;
    for (const auto& [left, right] : {std::pair{false, false}, {true, false}, {false, true}}) {
        DriveKeys trial = keys;
        trial.left = left;
        trial.right = right;
        const float miss = missAfter(trial, car, frame);
        if (miss < best) {
            best = miss;
            chosen = trial;
        }
    }
    return chosen;
}

// Carries the car on, frame by frame, with `keys` held for one reaction and then a little while
// with the steering keys let go, turning as its front wheels bend its path at its present speed; and
// returns how far its wheel is then from what the autopilot would ask for there.
float KeyDriver::missAfter(const DriveKeys& keys, CarState car, float frame) const {
    const int held = std::max(1, static_cast<int>(std::lround(kReaction / frame)));
    const int frames = held + static_cast<int>(std::lround(kSettle / frame));
    KeySteering wheel = steering_;
    float steer = wheel.steer(car);
    const float full = car.build.maxSteer / kDegrees;
    for (int i = 0; i < frames; ++i) {
        steer = wheel.next(i < held ? keys : DriveKeys{}, car, frame).steer;
        const float turn =
            car.forwardSpeed * portableTan(steer * full) / std::max(car.wheelbase, 0.1f) * frame;
        const float c = std::cos(turn), s = std::sin(turn);
        car.forward = {car.forward.x * c + car.forward.z * s, car.forward.y,
                       car.forward.z * c - car.forward.x * s};
        car.position = car.position + car.forward * (car.forwardSpeed * frame);
    }
    return std::abs(pilot_.steeringAt(car).value_or(0) - steer);
}

}  // namespace carsim
