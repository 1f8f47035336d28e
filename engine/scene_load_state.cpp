/*
 * Steps are counted by engine frame, and the load completes in a later frame than the one that met
 * both conditions.
 */
#include "engine/scene_load_state.h"

#include <algorithm>

namespace carsim {

void SceneLoadState::allowActivation(bool allowed) {
    allowed_ = allowed;
    // The smaller value keeps the earlier frame, so allowing again does not delay completion.
    readySince_ = allowed && atHold() ? std::min(readySince_, frame_) : kNever;
}

bool SceneLoadState::step() {
    if (done_ || startedFrame_ >= frame_) return false;  // the first step is in the next frame
    if (!atHold()) {
        ++stepsDone_;
        progress_ = atHold() ? 0.9f : static_cast<float>(0.9 * stepsDone_ / steps_);
        if (allowed_ && atHold()) readySince_ = frame_;
        return false;
    }
    if (readySince_ >= frame_) return false;
    done_ = true;
    progress_ = 1;
    return true;
}

}  // namespace carsim
