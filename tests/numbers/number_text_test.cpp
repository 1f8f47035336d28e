/*
 * Tests the two directions between floats and their text, formatNumber and parseNumber, first each
 * alone and then as a round trip. Fixed tables pin the chosen forms and the refused texts. For a
 * wide sample of floats, the expected digits come from exact decimal arithmetic in the helpers
 * here: exactDecimal expands the bits, roundedToSevenDigits rounds them, and readSignificand
 * brings the formatted text into the same shape for comparison. The round trip takes strtof as its
 * reference.
 */
#include "numbers/number_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace carsim {
namespace {

using Float = std::numeric_limits<float>;

struct Formatted {
    float value;
    const char* text;
};

// Powers of ten from -4 to 6 are written plainly and the others with an exponent: 9999999 stays as
// it is, 10000000 becomes "1E+07". Negative zero loses its sign.
TEST(FormatNumber, WritesTheGeneralFormatWithSevenSignificantDigits) {
    const std::vector<Formatted> cases = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {12.0f, "12"},
        {100.0f, "100"},
        {0.5f, "0.5"},
        {-0.5f, "-0.5"},
        {83.412346f, "83.41235"},
        {123.456f, "123.456"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {1e38f, "1E+38"},
        {Float::max(), "3.402823E+38"},
        // 0.0001f lies just below 0.0001: the rounded value decides the form, not the float.
        {0.0001f, "0.0001"},
        {std::nextafter(0.0001f, 0.0f), "9.999999E-05"},
        {0.00005f, "5E-05"},
        {0.001f, "0.001"},
        {1e-10f, "1E-10"},
        {Float::min(), "1.175494E-38"},
        {Float::denorm_min(), "1.401298E-45"},
        // Exact halves round away from zero, where the library's printing rounds them to even.
        {8247516.5f, "8247517"},
        {-8247516.5f, "-8247517"},
        {4194304.5f, "4194305"},
        {10000005.0f, "1.000001E+07"},
        // Rounding that carries into a new leading digit, and a float just short of that.
        {0.01f, "0.01"},
        {1e-5f, "1E-05"},
        {99999.99609375f, "100000"},
        {0.99999994f, "0.9999999"},
        {Float::quiet_NaN(), "NaN"},
        {Float::infinity(), "Infinity"},
        {-Float::infinity(), "-Infinity"},
    };
    for (const Formatted& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
}

// A decimal as its significant digits without trailing zeros and the power of ten of the first one.
struct Significand {
    // 12.5 is held as digits "125" with exponent 1.
    std::string digits;
    int exponent;
    // Compares the digits as text, so both sides must have dropped their trailing zeros first:
    // "15" and "1500000" would differ.
    bool operator==(const Significand&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Significand& s) {
    return out << s.digits << " x 10^" << s.exponent;
}

// Exact up to n = 27; 5^28 no longer fits 64 bits. The caller passes at most 13.
std::uint64_t powerOfFive(int n) {
    std::uint64_t power = 1;
    for (int i = 0; i < n; ++i) power *= 5;
    return power;
}

// The exact decimal value of a finite non-zero |x|, worked out from its bits by long multiplication: a
// reference that shares nothing with the printing the code under test relies on.
Significand exactDecimal(float x) {
    int binaryExponent = 0;
    // The fraction lies in [0.5, 1), so scaling it by 2^24 gives a whole number without loss, a
    // float having at most 24 significant bits. 1.0 is 0.5 × 2^1: mantissa 8388608, twos -23.
    const float fraction = std::frexp(std::fabs(x), &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 24));  // |x| = mantissa × 2^twos
    int twos = binaryExponent - 24;
    std::vector<std::uint64_t> digits;  // least significant first
    for (; mantissa > 0; mantissa /= 10) digits.push_back(mantissa % 10);
    // Multiplies the digit list in place. The carry stays below the factor, so with factors up to
    // 5^13 each sum is under 1.3 × 10^10 and cannot overflow.
    const auto multiply = [&digits](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& digit : digits) {
            carry += digit * factor;
            digit = carry % 10;
            carry /= 10;
        }
        for (; carry > 0; carry /= 10) digits.push_back(carry % 10);
    };
    int tens = 0;
    if (twos >= 0) {
        for (; twos > 0; twos -= 30) multiply(std::uint64_t{1} << std::min(twos, 30));
    } else {
        tens = twos;  // m × 2^-k = m × 5^k × 10^-k
        for (int fives = -twos; fives > 0; fives -= 13) multiply(powerOfFive(std::min(fives, 13)));
    }
    // For 0.5 the mantissa is 2^23 and twos is -24. Multiplying by 5^24 gives 5 × 10^23, which has
    // 24 digits, so the exponent is 24 - 1 - 24 = -1.
    Significand exact{"", static_cast<int>(digits.size()) - 1 + tens};
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) exact.digits += char('0' + *digit);
    return exact;
}

void dropTrailingZeros(std::string& digits) {
    // With nothing but zeros the search gives npos, and npos + 1 wraps to 0, which erases the
    // whole text.
    digits.erase(digits.find_last_not_of('0') + 1);
}

// Looking at the eighth digit alone is enough because the digits are exact: 5 or more there means
// at least half. 8247516.5 has the digits 82475165, so it becomes 8247517 with exponent 6. The
// sign is left to the caller.
Significand roundedToSevenDigits(float x) {
    Significand exact = exactDecimal(x);
    std::string seven = exact.digits.substr(0, 7);
    seven.resize(7, '0');
    long long whole = std::stoll(seven) + (exact.digits.size() > 7 && exact.digits[7] >= '5' ? 1 : 0);
    // 99999.99609375 gives 9999999 and a 6 after it, which rounds up to eight digits; it becomes
    // 1000000 with the exponent raised from 4 to 5.
    if (whole == 10'000'000) {
        whole = 1'000'000;
        ++exact.exponent;
    }
    Significand rounded{std::to_string(whole), exact.exponent};
    dropTrailingZeros(rounded.digits);
    return rounded;
}

// Needs a digit other than zero, or the search for the first one fails and substr throws. "0.0001"
// has its point at 1 and its first such digit at index 4, so the exponent is 1 - 1 - 4 = -4.
Significand readSignificand(std::string_view text) {
    if (text.front() == '-') text.remove_prefix(1);
    const std::size_t e = text.find('E');
    const int power = e == std::string_view::npos ? 0 : std::stoi(std::string(text.substr(e + 1)));
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::string digits;
    std::copy_if(mantissa.begin(), mantissa.end(), std::back_inserter(digits),
                 [](char c) { return c != '.'; });
    const std::size_t first = digits.find_first_not_of('0');
    Significand read{digits.substr(first), static_cast<int>(point) - 1 - static_cast<int>(first) + power};
    dropTrailingZeros(read.digits);
    return read;
}

void expectMatchesExactRounding(float x) {
    const std::string text = formatNumber(x);
    const Significand expected = roundedToSevenDigits(x);
    ASSERT_EQ(readSignificand(text), expected) << text;
    ASSERT_EQ(text.front() == '-', x < 0) << text;
    // Taken from the rounded exponent: 0.0001f lies just below 10^-4 but rounds up to it, so it is
    // written plainly.
    const bool exponentForm = expected.exponent >= 7 || expected.exponent < -4;
    ASSERT_EQ(text.find('E') != std::string::npos, exponentForm) << text;
    const std::string mantissa = text.substr(0, text.find('E'));
    const bool hasPoint = mantissa.find('.') != std::string::npos;
    ASSERT_FALSE(mantissa.back() == '.' || (hasPoint && mantissa.back() == '0')) << text;
}

TEST(FormatNumber, RoundsTheExactValueHalfAwayFromZeroAcrossTheFloatRange) {
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 100'000; ++i) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(x) && x != 0) expectMatchesExactRounding(x);
    }
    // Every other float from 2^22 on is an exact half.
    for (float x = 4194304.0f; x < 4204304.0f; x = std::nextafter(x, Float::infinity()))
        expectMatchesExactRounding(x);
    // The six smallest positive floats, which have only one to three significant bits.
    for (float x = Float::denorm_min(); x < 1e-44f; x = std::nextafter(x, Float::infinity()))
        expectMatchesExactRounding(x);
}

struct Parsed {
    std::string text;
    float value;
};

// Commas may stand between whole digits at any spacing, so "12,34" is 1234. 16777217 lies halfway
// between two floats and goes to the even one, 16777216.
TEST(ParseNumber, ReadsDecimalTextToTheNearestFloat) {
    const std::vector<Parsed> cases = {
        {"11", 11.0f},
        {" 11 ", 11.0f},
        {"\t\n\v\f\r11\r\n\f\v\t ", 11.0f},
        {"+5", 5.0f},
        {"-5", -5.0f},
        {"0.5", 0.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-.25", -0.25f},
        {"0001", 1.0f},
        {"1,000", 1000.0f},
        {"-1,234,567.5", -1234567.5f},
        {"12,34", 1234.0f},
        {"1e3", 1000.0f},
        {"1.e2", 100.0f},
        {"1E+07", 1e7f},
        {"1.234568E+07", 12345680.0f},
        {"5E-05", 5e-5f},
        {"2.5e-3", 0.0025f},
        {"0.100000001490116119384765625", 0.1f},
        {"16777217", 16777216.0f},
        {"3.4028235e38", Float::max()},
        {"1.401298E-45", Float::denorm_min()},
        {"100000000000000000000000000000000000000000000000e-50", 0.001f},
        // Too small for a float: the nearest float is zero.
        {"1e-50", 0.0f},
        {"0." + std::string(59, '0') + "1e5", 0.0f},
        {"0e99999999999999999999", 0.0f},
        {"Infinity", Float::infinity()},
        {"+Infinity", Float::infinity()},
        {" -Infinity ", -Float::infinity()},
    };
    for (const Parsed& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
    // NaN equals nothing and -0 equals 0, so these need their own checks outside the table.
    EXPECT_TRUE(std::isnan(parseNumber("NaN")));
    EXPECT_TRUE(std::signbit(parseNumber("-0")));
    EXPECT_TRUE(std::signbit(parseNumber("-1e-50")));
}

TEST(ParseNumber, RefusesEverythingElse) {
    // The length given with "1\0" keeps the zero byte in the text; without it the row would be a
    // valid "1".
    const std::vector<std::string> texts = {
        "", " ", "\t\n", "abc", "twelve", "1a", "a1", "1 2", "1 000", "1_000", "1'000", "--1", "+-1", "-+1",
        "- 1", "1-", "1,", ",1", "1,,0", ",", "1,.5", "1.2,3", "1.5.2", ".", "-.", "e5", ".e5", "1e", "1e+",
        "1e-", "1e5.5", "1e,5", "1e 5", "0x10", "inf", "nan", "infinity", "NAN", "Infinity1", "1e39", "-1e39",
        // Rounds to infinity.
        "3.4028236e38", "1e99999999999999999999", "1" + std::string(50, '0') + "e-5", std::string("1\0", 2),
        "\u0661", "\uff11"};
    for (const std::string& text : texts) EXPECT_THROW(parseNumber(text), NotANumber) << '"' << text << '"';
}

TEST(ParseNumber, FailureNamesTheTextAsGiven) {
    EXPECT_THAT([] { parseNumber(" 1x "); },
                ::testing::ThrowsMessage<NotANumber>(::testing::StrEq("not a number \" 1x \"")));
}

// A key may hold a long text: the failure, logged every frame, quotes only its first 64 bytes, cut
// where a character begins, and marks the cut with "…".
TEST(ParseNumber, FailureQuotesAtMostSixtyFourBytesOfTheText) {
    const std::string sixtyFour(64, 'x');
    std::string letters = "x";  // then 40 letters of 2 bytes each, so byte 64 is inside one
    // The first 63 bytes hold the x and 31 whole letters. The next letter would take bytes 64 and
    // 65, so it is left out entirely.
    for (int i = 0; i < 40; ++i) letters += "\xD8\xB3";
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {sixtyFour, sixtyFour},
        {sixtyFour + "y", sixtyFour + "\xE2\x80\xA6"},
        {std::string(1 << 20, 'x'), sixtyFour + "\xE2\x80\xA6"},
        {letters, letters.substr(0, 63) + "\xE2\x80\xA6"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { parseNumber(c.text); }, ::testing::ThrowsMessage<NotANumber>(
                                                      ::testing::StrEq("not a number \"" + c.quoted + "\"")));
    }
}

TEST(NumberText, WholeNumbersSurviveArithmeticAsPlainIntegers) {
    EXPECT_EQ(formatNumber(parseNumber("11") + 1), "12");
    EXPECT_EQ(formatNumber(parseNumber("99") + 1), "100");
}

// What is stored reads back as the float nearest to the stored text; the C library's correctly rounded
// strtof is the reference.
void expectReadsBackToNearest(float x) {
    // Compares with the float nearest to the text, not with x, since seven digits can't tell all
    // floats apart: 12345678 is written "1.234568E+07" and reads back as 12345680.
    const std::string text = formatNumber(x);
    ASSERT_EQ(parseNumber(text), std::strtof(text.c_str(), nullptr)) << text;
}

TEST(NumberText, FormattedTextReadsBackToTheNearestFloat) {
    // The counter has 64 bits so that it can pass 0xffffffff and end the loop; a 32-bit one would
    // wrap round.
    for (std::uint64_t bits = 0; bits <= 0xffff'ffff; bits += 2053) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isfinite(x)) expectReadsBackToNearest(x);
    }
    std::mt19937 random(11);
    for (int i = 0; i < 200'000; ++i) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(x)) expectReadsBackToNearest(x);
    }
}

}  // namespace
}  // namespace carsim
