#pragma once
// The tick generator (class "audiomanager"): on the audio thread it mixes a metronome click into the
// output, an accented click at the start of every bar, and logs each tick ("Tick: 1/4").
#include <atomic>
#include <span>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class TickGenerator final : public Component {
public:
    static void describe(Schema<TickGenerator>& s) {
        s.field("bpm", &TickGenerator::ticksPerMinute_);
        s.field("gain", &TickGenerator::gain_);
        s.field("signatureHi", &TickGenerator::ticksPerBar_);
        s.field("signatureLo", &TickGenerator::noteValue_);
    }

    void onBegin() override;
    // Audio thread: allocates nothing, takes no lock, does no I/O (its log lines go through the
    // engine's lock-free queue).
    void onAudioBlock(std::span<float> samples, int channels) override;

private:
    void tick();

    double ticksPerMinute_ = 140;
    float gain_ = 0.5f;
    int ticksPerBar_ = 4;
    int noteValue_ = 4;
    double nextTick_ = 0;  // on the audio clock, in samples
    float amplitude_ = 0;  // the click's envelope
    float phase_ = 0;      // radians
    double sampleRate_ = 0;
    int accent_ = 0;  // the last tick's place in its bar, 1 … ticksPerBar_
    // Published last, with release, so that the audio thread never sees a half-made generator.
    std::atomic<bool> running_ = false;
};

}  // namespace carsim
