#pragma once
// The engine's clock of frames (docs/frame.md, step 1): each frame's real and game delta, the time
// and frames since the program started, the speed factor and the physics step.
#include "platform/services.h"

namespace carsim {

class FrameClock final : public GameTime {
public:
    static constexpr float kNormalStep = 0.02f;

    // A frame of `realDelta` seconds begins: its game delta is fixed at the speed factor as it is now.
    void startFrame(float realDelta);
    // The frame count, for those that compare it later (a load, the ad network's answers).
    const long long& frames() const { return frameCount_; }

    float frameDelta() const override { return frameDelta_; }
    float realFrameDelta() const override { return realDelta_; }
    float timeSinceStart() const override { return static_cast<float>(sinceStart_); }
    long long frameCount() const override { return frameCount_; }
    float speedFactor() const override { return speed_; }
    void setSpeedFactor(float factor) override { speed_ = factor; }
    float physicsStep() const override { return step_; }
    void setPhysicsStep(float seconds) override { step_ = seconds; }
    float normalPhysicsStep() const override { return kNormalStep; }

private:
    float realDelta_ = 0, frameDelta_ = 0;
    double sinceStart_ = 0;  // summed in 64 bits, read in 32
    long long frameCount_ = 0;
    float speed_ = 1, step_ = kNormalStep;
};

}  // namespace carsim
