#include "numbers/clock_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "numbers/number_text.h"

namespace carsim {

// Negative zero is written "00" like any zero: fmod gives it for an exact negative multiple of 60 (-60 s
// reads
// "-01:00"), and floor gives it for minutes when u is so small a negative number that u / 60 underflows.
std::string twoDigitText(float whole) {
    if (!std::isfinite(whole)) return formatNumber(whole);
    std::array<char, 48> buffer{};  // the largest float has 39 digits
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(whole),
                                   std::chars_format::fixed, 0)
                         .ptr;
    std::string digits(buffer.data(), end);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return whole < 0 ? "-" + digits : digits;
}

std::string clockText(float time, float lead) {
    const float u = time + lead;
    return twoDigitText(std::floor(u / 60.0f)) + ":" + twoDigitText(std::floor(std::fmod(u, 60.0f)));
}

}  // namespace carsim
