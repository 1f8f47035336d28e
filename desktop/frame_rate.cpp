/*
 * Averages over the newest frames that together last at least half a second, about 30 at 60 per
 * second.
 */
#include "desktop/frame_rate.h"

namespace carsim {

void FrameRate::add(float realDelta) {
    deltas_.push_back(realDelta);
    sum_ += realDelta;
    while (deltas_.size() > 1 && sum_ - deltas_.front() >= 0.5f) {
        sum_ -= deltas_.front();
        deltas_.pop_front();
    }
}

float FrameRate::perSecond() const {
    return sum_ > 0 ? static_cast<float>(deltas_.size()) / sum_ : 0;
}

}  // namespace carsim
