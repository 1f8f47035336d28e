#pragma once
// The frame rate shown on screen when the player asks for it: frames over the last half second.
#include <deque>

namespace carsim {

class FrameRate {
public:
    void add(float realDelta);
    float perSecond() const;

private:
    std::deque<float> deltas_;
    float sum_ = 0;
};

}  // namespace carsim
