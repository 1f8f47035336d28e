/*
 * Starts each frame, scaling only game time by the speed factor.
 */
#include "engine/frame_clock.h"

namespace carsim {

void FrameClock::startFrame(float realDelta) {
    realDelta_ = realDelta;
    frameDelta_ = realDelta * speed_;
    sinceStart_ += realDelta;
    ++frameCount_;
}

}  // namespace carsim
