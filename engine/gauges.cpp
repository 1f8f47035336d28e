/*
 * Turns a speed and a load's progress into label text, replacing what `out` held.
 */
#include "engine/gauges.h"

#include <algorithm>
#include <cmath>

namespace carsim {

void writeSpeedGauge(float metresPerSecond, std::string& out) {
    out = std::to_string(std::lround(std::abs(metresPerSecond) * 3.6f));
}

void writeLoadGauge(float progress, std::string& out) {
    constexpr int kCells = 10;
    // 0.26 rounds to 3 full cells, drawn after 7 empty ones.
    const int full = static_cast<int>(std::lround(std::clamp(progress, 0.0f, 1.0f) * kCells));
    out.clear();
    for (int i = 0; i < kCells - full; ++i) out += "\u2591";
    for (int i = 0; i < full; ++i) out += "\u2588";
}

}  // namespace carsim
