/*
 * Builds each sound sample by sample from sine waves and adds it to what the block already holds.
 * The last state given sets target levels and a pitch once per block, and the running values ease
 * towards them sample by sample, so changes do not click. Thumps and chimes instead start at a set
 * loudness and fade on their own. Phases and levels carry over from block to block, which keeps
 * the waves unbroken.
 */
#include "desktop/car_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace carsim {
namespace {

constexpr std::array<float, 5> kGearTops{8, 14, 21, 29, 45};      // m/s at which each gear reaches 6500 rpm
constexpr float kIdle = 900, kShiftDown = 2500, kRedline = 6500;  // rpm
constexpr float kFiringsPerRev = 2;                               // a four-cylinder engine
constexpr float kQuiet = 0.035f, kLoud = 0.09f;                   // the note at idle and at full throttle
constexpr float kSquealPitch = 1150, kSquealLoud = 0.08f, kSquealFrom = 0.2f;
constexpr float kThumpPitch = 55, kThumpFor = 0.15f;                        // Hz, s
constexpr float kChimePitch = 1568, kChimeLoud = 0.12f, kChimeFor = 0.35f;  // a high G
constexpr float kEase = 0.0015f;  // a sample's share of the way to a new pitch or loudness
constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

// Picks the first gear whose top lies above the speed, and places the revs by how far the speed is
// through that gear. At 10 m/s that is second gear, a third of the way from 8 to 14: 2500 + 4000 /
// 3, about 3833 rpm. Reversing counts like driving forwards, and beyond 45 m/s fifth stays at
// 6500.
Revs revsAt(float speed) {
    const float v = std::abs(speed);
    float low = 0;
    for (size_t gear = 0; gear < kGearTops.size(); ++gear) {
        const float top = kGearTops[gear];
        if (v < top || gear + 1 == kGearTops.size()) {
            const float from = gear == 0 ? kIdle : kShiftDown;
            const float share = std::clamp((v - low) / (top - low), 0.0f, 1.0f);
            return {static_cast<int>(gear) + 1, from + (kRedline - from) * share};
        }
        low = top;
    }
    return {};
}

float CarSounds::notePitch() const {
    return revsAt(state_.speed).rpm / 60 * kFiringsPerRev;
}

void CarSounds::thump(float strength) {
    // A softer hit never cuts short a louder one still sounding.
    thump_ = std::max(thump_, std::clamp(strength, 0.0f, 1.0f) * 0.5f);
    thumpPhase_ = 0;
}

void CarSounds::chime() {
    chime_ = kChimeLoud;
    chimePhase_ = 0;
}

void CarSounds::mix(std::span<float> block, int channels) {
    const float wantedLoud =
        state_.driving ? kQuiet + (kLoud - kQuiet) * std::clamp(state_.throttle, 0.0f, 1.0f) : 0;
    const float wantedSqueal =
        state_.driving && state_.sliding > kSquealFrom ? kSquealLoud * std::min(1.0f, state_.sliding) : 0;
    // Eased levels only creep towards zero, so tiny ones count as silence and are set to it.
    if (wantedLoud == 0 && loudness_ < 1e-5f && wantedSqueal == 0 && squeal_ < 1e-5f && thump_ < 1e-5f &&
        chime_ < 1e-5f) {
        loudness_ = squeal_ = thump_ = chime_ = 0;
        return;  // silent: the block stays exactly as the game's own handlers made it
    }
    const float wantedPitch = notePitch();
    // The first note starts at its pitch instead of sweeping up from zero.
    if (pitch_ == 0) pitch_ = wantedPitch;
    const float thumpFade = std::exp(-1 / (kThumpFor * rate_)),
                chimeFade = std::exp(-1 / (kChimeFor * rate_));
    // `channels` must be at least 1, or the loop would not advance; an incomplete last frame is
    // left as it is.
    for (size_t frame = 0; frame + static_cast<size_t>(channels) <= block.size(); frame += channels) {
        pitch_ += (wantedPitch - pitch_) * kEase * 20;  // a gear change is heard at once
        loudness_ += (wantedLoud - loudness_) * kEase;
        squeal_ += (wantedSqueal - squeal_) * kEase;
        // Wrapping at a full turn is inaudible, as the harmonics are whole multiples.
        enginePhase_ = std::fmod(enginePhase_ + pitch_ / rate_, 1.0);
        const double p = enginePhase_ * kTwoPi;
        // A buzzing note: the firing frequency and its next two harmonics.
        float sample = loudness_ * static_cast<float>(0.55 * std::sin(p) + 0.3 * std::sin(2 * p) +
                                                      0.15 * std::sin(3 * p));
        if (squeal_ > 1e-6f) {
            noise_ = noise_ * 1664525u + 1013904223u;
            // The top 24 bits become -0.5 to 0.5, which moves the pitch by up to 1%.
            const float rough = static_cast<float>(noise_ >> 8) / 16777216.0f - 0.5f;
            squealPhase_ = std::fmod(squealPhase_ + kSquealPitch * (1 + 0.02f * rough) / rate_, 1.0);
            sample += squeal_ * static_cast<float>(std::sin(squealPhase_ * kTwoPi));
        }
        if (thump_ > 1e-6f) {
            thumpPhase_ += kThumpPitch / rate_;
            sample += thump_ * static_cast<float>(std::sin(thumpPhase_ * kTwoPi));
            thump_ *= thumpFade;
        }
        if (chime_ > 1e-6f) {
            // Not wrapped: the second tone runs at 1.5 times this phase and would jump at each
            // full turn.
            chimePhase_ += kChimePitch / rate_;
            sample += chime_ * static_cast<float>(std::sin(chimePhase_ * kTwoPi) +
                                                  0.4 * std::sin(chimePhase_ * 1.5 * kTwoPi));
            chime_ *= chimeFade;
        }
        for (int c = 0; c < channels; ++c) block[frame + static_cast<size_t>(c)] += sample;
    }
}

}  // namespace carsim
