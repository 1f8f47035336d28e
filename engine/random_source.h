#pragma once
// The game's random numbers: one generator for the program, seeded 0 unless a run asks for a seed, so
// that a session script replays the same.
#include <cstdint>
#include <random>

#include "platform/services.h"

namespace carsim {

class RandomSource final : public Random {
public:
    void seed(std::uint32_t seed) { generator_.seed(seed); }
    // A whole number in [from, to); `from` when the range is empty.
    int range(int from, int to) override;

private:
    std::mt19937 generator_{0};
};

}  // namespace carsim
