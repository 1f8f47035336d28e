#include "engine/key_driving.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/portable_maths.h"

namespace carsim {
namespace {

constexpr float kToFullLock = 0.3f;   // s from straight ahead to full lock with a key held
constexpr float kToCentre = 0.2f;     // s from full lock back to straight ahead, the wheel let go
constexpr float kKeyCornering = 10;   // m/s² sideways that full lock at speed asks of the tyres
constexpr float kLeastLock = 0.08f;   // the lock never narrows below this share of the full one
constexpr float kRollingForward = 1;  // m/s: faster than this, back brakes instead of reversing

}  // namespace

// The wheel angle at which the car, turning on its wheelbase, would corner at kKeyCornering.
float KeySteering::lock(const CarState& car) {
    const float speed = std::abs(car.forwardSpeed);
    const float full = car.build.maxSteer * std::numbers::pi_v<float> / 180;
    if (speed < 1 || full <= 0) return 1;
    const float wanted = portableAtan(car.wheelbase * kKeyCornering / (speed * speed));
    return std::clamp(wanted / full, kLeastLock, 1.0f);
}

float KeySteering::steer(const std::optional<CarState>& car) const {
    return wheel_ * (car ? lock(*car) : 1);
}

DriveInput KeySteering::next(const DriveKeys& keys, const std::optional<CarState>& car, float gameTime) {
    const float target = (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f);
    // Towards the held side at the lock's pace; back to the middle (and through it) faster.
    const bool centring = target == 0 || target * wheel_ < 0;
    const float most = gameTime / (centring ? kToCentre : kToFullLock);
    wheel_ += std::clamp(target - wheel_, -most, most);

    DriveInput input{0, keys.brake ? 1.0f : 0.0f, steer(car)};
    const float speed = car ? car->forwardSpeed : 0;
    if (keys.forward && speed < -kRollingForward)
        input.brake = 1;  // rolling backwards: forward stops it first
    else if (keys.back && speed > kRollingForward)
        input.brake = 1;
    else
        input.throttle = (keys.forward ? 1.0f : 0.0f) - (keys.back ? 1.0f : 0.0f);
    return input;
}

}  // namespace carsim
