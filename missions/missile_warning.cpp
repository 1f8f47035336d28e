#include "missions/missile_warning.h"

#include <cmath>
#include <string>

namespace carsim {
namespace {

constexpr float kBlink = 0.5f;   // seconds from one flash to the next
constexpr float kShown = 0.35f;  // of which it shows

}  // namespace

void MissileWarning::onTick() {
    const Vec3 between = missile_.position() - car_.position();
    const float distance = std::sqrt(dot(between, between));
    if (!missile_.isActive() || distance > range_) {
        warning_.turnOff();
        shownFor_ = 0;
        return;
    }
    warning_.setOn(std::fmod(shownFor_, kBlink) < kShown);
    distance_.setText(std::to_string(std::lround(distance)));
    shownFor_ += time().frameDelta();
}

}  // namespace carsim
