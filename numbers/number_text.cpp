#include "numbers/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/failure.h"

namespace carsim {
namespace {

constexpr int significantDigits = 7;

// A magnitude rounded to 7 significant digits: digits[0].digits[1...] × 10^exponent, without trailing zeros.
struct Rounded {
    std::string digits;
    int exponent;
};

using Printed = std::array<char, 160>;

// "d.ddd…de±XX" with the given number of digits after the point, correctly rounded from the exact value.
std::string_view printScientific(float magnitude, int precision, Printed& buffer) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, precision)
                         .ptr;
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

void roundUp(Rounded& rounded) {
    std::size_t i = rounded.digits.size();
    while (i > 0 && rounded.digits[i - 1] == '9') rounded.digits[--i] = '0';
    if (i > 0) {
        ++rounded.digits[i - 1];
        return;
    }
    rounded.digits.insert(0, 1, '1');  // 9999999.5 becomes 1000000 × 10
    rounded.digits.pop_back();
    ++rounded.exponent;
}

// The library rounds halves to even, so the rounding is ours: up when the digits beyond the seventh are
// half a unit or more. Nine printed digits settle that unless the two beyond the seventh read "50"; then
// the value may lie on either side of the half, and all of its digits are printed (a float's exact
// decimal expansion has at most 112 significant digits).
Rounded roundToSignificant(float magnitude) {
    Printed buffer{};
    std::string_view printed = printScientific(magnitude, significantDigits + 1, buffer);
    const std::size_t beyond = significantDigits + 1;  // skips the point after the first digit
    if (printed.substr(beyond, 2) == "50") printed = printScientific(magnitude, 120, buffer);

    Rounded rounded{std::string(1, printed[0]) + std::string(printed.substr(2, significantDigits - 1)), 0};
    const std::size_t e = printed.find('e');
    const std::size_t exponentStart = printed[e + 1] == '+' ? e + 2 : e + 1;
    std::from_chars(printed.data() + exponentStart, printed.data() + printed.size(), rounded.exponent);
    if (printed[beyond] >= '5') roundUp(rounded);
    rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
    return rounded;
}

std::string fixedText(const Rounded& r) {
    if (r.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-r.exponent - 1), '0') + r.digits;
    const std::size_t wholeDigits = static_cast<std::size_t>(r.exponent) + 1;
    if (r.digits.size() <= wholeDigits) return r.digits + std::string(wholeDigits - r.digits.size(), '0');
    return r.digits.substr(0, wholeDigits) + "." + r.digits.substr(wholeDigits);
}

std::string exponentText(const Rounded& r) {
    std::string text = r.digits.substr(0, 1);
    if (r.digits.size() > 1) text += "." + r.digits.substr(1);
    const std::string power = std::to_string(std::abs(r.exponent));
    return text + (r.exponent < 0 ? "E-" : "E+") + (power.size() < 2 ? "0" : "") + power;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number's text in the form std::from_chars reads: sign and group separators gone.
struct Decimal {
    std::string text;
    bool belowOne = false;  // tells an underflow from an overflow when the value is out of float range
};

class DecimalReader {
public:
    explicit DecimalReader(std::string_view text) : text_(text) {}

    // The decimal, or nothing when the text is not one from end to end.
    std::optional<Decimal> read() {
        const std::size_t wholeDigits = copyDigits(true);
        std::size_t fractionDigits = 0;
        if (take('.')) {
            out_ += '.';
            fractionDigits = copyDigits(false);
        }
        if (wholeDigits + fractionDigits == 0) return std::nullopt;
        const long order = leadingDigitOrder(wholeDigits);
        long power = 0;
        if ((take('e') || take('E')) && !readExponent(power)) return std::nullopt;
        if (pos_ != text_.size()) return std::nullopt;
        return Decimal{out_, order + power < 0};
    }

private:
    bool take(char c) {
        if (pos_ == text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // The exponent's optional sign and digits, after its "e".
    bool readExponent(long& power) {
        const bool negative = take('-');
        if (!negative) take('+');
        out_ += negative ? "e-" : "e";
        const std::size_t start = out_.size();
        if (copyDigits(false) == 0) return false;
        // Past a billion an exponent matters only through its sign, since no text is long enough for
        // its digits to bring the value back; held there, the order plus the power cannot overflow.
        constexpr long kFarPower = 1'000'000'000;
        if (std::from_chars(out_.data() + start, out_.data() + out_.size(), power).ec != std::errc{} ||
            power > kFarPower)
            power = kFarPower;
        if (negative) power = -power;
        return true;
    }

    bool digitAt(std::size_t i) const { return i < text_.size() && isDigit(text_[i]); }
    bool separatorAt(std::size_t i) const { return i < text_.size() && text_[i] == ','; }

    // Copies a run of digits; with groups, a "," between two digits is skipped. Returns how many digits.
    std::size_t copyDigits(bool groups) {
        std::size_t count = 0;
        while (digitAt(pos_) || (groups && count > 0 && separatorAt(pos_) && digitAt(pos_ + 1))) {
            if (!separatorAt(pos_)) {
                out_ += text_[pos_];
                ++count;
            }
            ++pos_;
        }
        return count;
    }

    // The power of ten of the first non-zero digit of the digits read so far (0 when there is none).
    long leadingDigitOrder(std::size_t wholeDigits) const {
        const std::size_t first = out_.find_first_not_of("0.");
        if (first == std::string::npos) return 0;
        const long position = static_cast<long>(first);
        const long whole = static_cast<long>(wholeDigits);
        return first < wholeDigits ? whole - 1 - position : whole - position;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string out_;
};

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

}  // namespace

std::string formatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    const Rounded rounded = roundToSignificant(std::fabs(value));
    const bool exponentForm = rounded.exponent >= significantDigits || rounded.exponent < -4;
    return (value < 0 ? "-" : "") + (exponentForm ? exponentText(rounded) : fixedText(rounded));
}

float parseNumber(std::string_view text) {
    std::string_view body = trimmed(text);
    const bool negative = !body.empty() && body.front() == '-';
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) body.remove_prefix(1);
    const float sign = negative ? -1.0f : 1.0f;

    if (body == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (body == "Infinity") return sign * std::numeric_limits<float>::infinity();
    const std::optional<Decimal> decimal = DecimalReader(body).read();
    if (!decimal) throw NotANumber(text);

    float magnitude = 0;
    const char* end = decimal->text.data() + decimal->text.size();
    const std::from_chars_result result = std::from_chars(decimal->text.data(), end, magnitude);
    if (result.ec == std::errc::result_out_of_range && decimal->belowOne) return sign * 0.0f;
    if (result.ec != std::errc{} || result.ptr != end) throw NotANumber(text);
    return sign * magnitude;
}

}  // namespace carsim
