#pragma once
// The numbers that a scene, a script or a course may give where the game keeps a 32-bit float.

namespace carsim {

// Whether `value` rounds to a finite 32-bit float. 3.4028235e38, the shortest text of the largest
// float, does, though a double reads it a little above that float; from half a float's step beyond
// it, a number rounds to infinity. Not a number never fits.
constexpr bool fitsFloat(double value) {
    constexpr double firstBeyond = 0x1.ffffffp127;  // halfway between the largest float and 2^128
    return value < firstBeyond && value > -firstBeyond;
}

}  // namespace carsim
