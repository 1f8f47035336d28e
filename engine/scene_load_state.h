#pragma once
// An asynchronous load of a scene (Scenes::loadAsync), as its handle sees it and as the engine steps it
// once a frame (docs/frame.md, step 7).
#include <limits>
#include <string>

#include "platform/scene_load.h"

namespace carsim {

// It rises to 0.9 over the configured number of load steps, then completes at the first load step
// after the one in which it was both at 0.9 and allowed to activate.
class SceneLoadState final : public LoadPort {
public:
    // `frame`: the engine's frame count, read at every step.
    SceneLoadState(std::string target, int steps, const long long& frame)
        : target_(std::move(target)), steps_(steps), startedFrame_(frame), frame_(frame) {}

    const std::string& target() const { return target_; }
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    bool activationAllowed() const override { return allowed_; }
    void allowActivation(bool allowed) override;

    // One load step; true when the load completes now and its scene must replace the current one.
    bool step();

private:
    static constexpr long long kNever = std::numeric_limits<long long>::max();
    bool atHold() const { return stepsDone_ >= steps_; }

    std::string target_;
    int steps_;
    long long startedFrame_;
    const long long& frame_;
    int stepsDone_ = 0;
    float progress_ = 0;
    bool allowed_ = true;
    bool done_ = false;
    long long readySince_ = kNever;
};

}  // namespace carsim
