#pragma once
// What a gauge label shows (docs/scene-format.md, "Screens"), written into `out` (which keeps its
// buffer from frame to frame).
#include <string>

namespace carsim {

// A car's speed, forwards or backwards, in whole km/h.
void writeSpeedGauge(float metresPerSecond, std::string& out);
// A load's progress as a bar of ten cells, `░` empty and `█` full, filling from the right as Persian
// reads; progress outside 0..1 shows as an empty or a full bar.
void writeLoadGauge(float progress, std::string& out);

}  // namespace carsim
