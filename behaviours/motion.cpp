/*
 * Moves objects by the frame's time, so speed does not depend on the frame rate, and switches to
 * low gravity on a zone entry. The two movers that go back and forth keep their progress along a
 * leg from 0 to 1 and restart it at 0, dropping any overshoot.
 */
#include "behaviours/motion.h"

#include <algorithm>

namespace carsim {

void Drifter::onBegin() {
    self().setPosition({1, 1, 0});
    self().setPosition({1, 1, 0});
    const Vec3 at = self().position();
    self().setPosition({at.x, 100, at.z});
}

void Drifter::onTick() {
    self().setPosition(self().position() + Vec3{time().frameDelta(), 0, 0});
}

void Shuttle::onTick() {
    progress_ += time().frameDelta() * legsPerSecond_;
    self().setPosition(from_ + (to_ - from_) * std::clamp(progress_, 0.0f, 1.0f));
    if (progress_ >= 1) {
        std::swap(from_, to_);
        progress_ = 0;
    }
}

void MovingBox::onBegin() {
    target_ = end2_;
    self().setPosition(end1_);
    legStart_ = self().position();
}

void MovingBox::onTick() {
    progress_ += time().frameDelta() / secondsPerLeg_;
    if (progress_ >= 1) {
        const Vec3 off = target_ - end1_;
        const bool atEnd1 = dot(off, off) < 9.9999994e-11f;  // the 32-bit float nearest 1e-10
        target_ = atEnd1 ? end2_ : end1_;
        // This frame's step is not taken: with progress going from 0.95 past 1, the next leg
        // starts at 0.95 of the old one.
        legStart_ = self().position();
        progress_ = 0;
    }
    self().setPosition(legStart_ + (target_ - legStart_) * std::clamp(progress_, 0.0f, 1.0f));
}

void LowGravityTrigger::onZoneEnter(const SceneObject&) {
    car_.turnOff();
    animatedCar_.turnOn();
    camera_.turnOff();
    globals().setGravity({0, -0.5f, 0});
}

}  // namespace carsim
