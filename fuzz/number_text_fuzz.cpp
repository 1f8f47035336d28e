// Number text, as the save keys hold it: parseNumber must read every text the C library reads whole to
// the same float, and formatNumber's text for any float must read back to the float it stands for.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "numbers/number_text.h"
#include "platform/failure.h"

namespace {

std::optional<float> parsed(const std::string& text) {
    try {
        return carsim::parseNumber(text);
    } catch (const carsim::NotANumber&) {
        return std::nullopt;
    }
}

// strtof's float when it reads the whole text to a normal float or zero (it flags an underflow to a
// subnormal as out of range, and its hexadecimal and "inf" forms are not ours, so those never match).
std::optional<float> libraryParsed(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
    return value;
}

bool same(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;  // tells 0 from -0
}

[[noreturn]] void fail(const char* what, const std::string& text, float expected, float actual) {
    std::fprintf(stderr, "%s: \"%s\" expected %.9g, got %.9g\n", what, text.c_str(), double(expected),
                 double(actual));
    std::abort();
}

void checkAgainstLibrary(const std::string& text) {
    const std::optional<float> ours = parsed(text);
    const std::optional<float> library = libraryParsed(text);
    if (ours && library && !same(*ours, *library))
        fail("parseNumber differs from strtof", text, *library, *ours);
}

// Seven significant digits cannot tell every float apart (16777215 is written "1.677722E+07" and reads
// back as 16777220; 1.00000006E+28 is written "1E+28", which reads back as 9.99999944E+27 and is written
// "9.999999E+27"), so the text must read back as strtof reads it, to within its rounding.
void checkRoundTrip(float value) {
    if (!std::isfinite(value)) return;
    const std::string text = carsim::formatNumber(value);
    const std::optional<float> back = parsed(text);
    if (!back) fail("formatNumber's text does not read back", text, value, 0);
    checkAgainstLibrary(text);
    const double rounding = 6e-7 * std::fabs(double(value)) + std::numeric_limits<float>::denorm_min();
    if (std::fabs(double(*back) - double(value)) > rounding)
        fail("formatNumber's text reads back too far", text, value, *back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkAgainstLibrary(text);
    if (const std::optional<float> value = parsed(text)) checkRoundTrip(*value);
    if (size >= sizeof(float)) {
        float bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkRoundTrip(bits);
    }
    return 0;
}
