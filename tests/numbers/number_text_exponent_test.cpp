// An exponent as long as a long can hold still leaves the number out of a float's range, on the side its
// sign says.
#include <gtest/gtest.h>

#include "numbers/number_text.h"
#include "platform/failure.h"

namespace carsim {
namespace {

// Found by fuzz/number_text_fuzz.cpp: the number's order plus such an exponent overflowed a long (undefined
// behaviour), so 48E+(2^63 - 1) read as zero and 0.00001E-(2^63 - 1) was refused.
TEST(NumberTextExponent, AsLargeAsALongStaysOnItsSide) {
    EXPECT_THROW(parseNumber("48E009223372036854775807"), NotANumber);
    EXPECT_EQ(parseNumber("0.00001e-9223372036854775807"), 0.0f);
}

}  // namespace
}  // namespace carsim
