#pragma once
// Float maths that leaves the same bits on every processor the game runs on, so that a drive ends in
// the same place on a phone as on a desktop. The C library's float atanf, atan2f and tanf differ in
// the last bit between x86-64 and arm64, and its hypot fuses a multiply-add on arm64; its double atan,
// atan2 and tan agree, and a float's square is exact in a double. So these work in double and round
// once.
#include <cmath>

namespace carsim {

inline float portableAtan(float x) {
    return static_cast<float>(std::atan(static_cast<double>(x)));
}
inline float portableAtan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float portableTan(float x) {
    return static_cast<float>(std::tan(static_cast<double>(x)));
}
// The length of (x, y) in double: each square is exact, the sum and the root are rounded once each.
inline double portableLength(float x, float y) {
    const double a = x, b = y;
    return std::sqrt(a * a + b * b);
}

}  // namespace carsim
