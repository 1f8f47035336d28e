#pragma once
// Number text: how the game stores a computed number (a 32-bit float) in a save key and reads it back.
// Stored numbers are compared with literals as text ("12", "100"), so whole numbers must come out as
// plain integers and the format must be the same on every build.
#include <string>
#include <string_view>

namespace carsim {

// The general format with at most 7 significant digits: the float's exact value rounded half away from
// zero, trailing zeros dropped, no decimal point for whole values, and exponent form ("1.234568E+07",
// "5E-05") only when the rounded magnitude is 10 000 000 or more or below 0.0001. Specials are "NaN",
// "Infinity" and "-Infinity"; negative zero is "0".
std::string formatNumber(float value);

// The float nearest to a decimal text: white space around it, one leading sign, a decimal part, an
// exponent, and "," between digits of the whole part ("1,000"); also "NaN" and "Infinity". Anything
// else, and a value too large for a float, throws NotANumber; a value too small for one reads as zero.
float parseNumber(std::string_view text);

}  // namespace carsim
