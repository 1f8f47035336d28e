#include "behaviours/tick_generator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace carsim {
namespace {

// Below this the click is far under the smallest step of a 24-bit sample (6e-8): silence until the
// next tick. It also keeps the envelope out of the denormal floats, which are slow to multiply.
constexpr float kSilent = 1e-9f;

}  // namespace

void TickGenerator::onBegin() {
    accent_ = ticksPerBar_;  // so the very first tick is accented
    sampleRate_ = audio().sampleRate();
    nextTick_ = audio().time() * sampleRate_;
    running_.store(true, std::memory_order_release);
}

void TickGenerator::onAudioBlock(std::span<float> samples, int channels) {
    if (!running_.load(std::memory_order_acquire)) return;
    const double samplesPerTick = sampleRate_ * 60.0 / ticksPerMinute_ * 4.0 / noteValue_;
    const double base = audio().time() * sampleRate_;
    const auto frames = static_cast<long long>(samples.size()) / channels;
    for (long long n = 0; n < frames; ++n) {
        if (amplitude_ > 0) {
            const float x = gain_ * amplitude_ * std::sin(phase_);
            for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(n * channels + c)] += x;
        }
        while (base + static_cast<double>(n) >= nextTick_) {
            nextTick_ += samplesPerTick;
            tick();
        }
        if (amplitude_ == 0) continue;  // a silent sample moves neither phase nor envelope
        phase_ += amplitude_ * 0.3f;
        amplitude_ *= 0.993f;
        if (amplitude_ < kSilent) amplitude_ = 0;
    }
}

void TickGenerator::tick() {
    amplitude_ = 1;
    if (++accent_ > ticksPerBar_) {
        accent_ = 1;
        amplitude_ = 2;
    }
    // Written into a buffer of its own: the audio thread allocates nothing.
    constexpr std::string_view prefix = "Tick: ";
    constexpr size_t intChars = 11;  // "-2147483648"
    std::array<char, prefix.size() + 2 * intChars + 1> line{};
    char* end = std::copy(prefix.begin(), prefix.end(), line.data());
    end = std::to_chars(end, end + intChars, accent_).ptr;
    *end = '/';
    end = std::to_chars(end + 1, end + 1 + intChars, ticksPerBar_).ptr;
    log(std::string_view(line.data(), static_cast<size_t>(end - line.data())));
}

}  // namespace carsim
