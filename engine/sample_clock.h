#pragma once
// The audio clock: how much audio has been mixed, counted by the audio thread and read by any.
#include <atomic>

#include "platform/services.h"

namespace carsim {

class SampleClock final : public AudioClock {
public:
    static constexpr int kSampleRate = 48000;

    double time() const override { return static_cast<double>(frames_.load()) / kSampleRate; }
    int sampleRate() const override { return kSampleRate; }
    void advance(long long frames) { frames_ += frames; }

private:
    std::atomic<long long> frames_ = 0;
};

}  // namespace carsim
