#pragma once
// Clock text: the minutes-and-seconds text ("02:06") that every clock and time display of the game shows.
#include <string>

namespace carsim {

// Lead for a countdown, which shows 00:01 through its last second, and for elapsed and best times.
inline constexpr float countdownLead = 1.0f;
inline constexpr float elapsedLead = 0.0f;

// With u = time + lead, in 32-bit floats: floor(u / 60) and floor(fmod(u, 60)), each written as a whole
// number of at least two digits, joined by ":". Nothing is clamped: -1.5 s of a countdown is "-01:-01",
// 6000 s is "100:00".
std::string clockText(float time, float lead);

// A whole number with at least two digits ("07", "123"), a minus sign ahead of them when it is below
// zero; "NaN", "Infinity" and "-Infinity" as number text writes them.
std::string twoDigitText(float whole);

}  // namespace carsim
