/*
 * Turns a script's text into checked commands and a list of errors, and runs nothing. parseScript
 * cuts the text into lines; parseLine splits each into words, finds the command's row in
 * scriptSections() and checks the arguments against the row's parameters. A line that cannot be
 * split throws Malformed, which parseLine catches and records as that line's one error, while
 * argument problems are gathered as strings, so one line can report several. An error does not
 * stop the parse: the lines after it are checked too.
 */
#include "session/script.h"

#include "engine/file_save_store.h"
#include "platform/float_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace carsim {
namespace {

using Kind = ScriptKind;
using Param = ScriptParam;
using Command = ScriptCommandRow;

// The pointer leads into the static table of commands and needs no owner; null means that no row
// has the name.
const Command* findCommand(std::string_view name) {
    for (const ScriptSection& section : scriptSections()) {
        auto it = std::ranges::find(section.commands, name, &Command::name);
        if (it != section.commands.end()) return &*it;
    }
    return nullptr;
}

// The words are views into `name`, so its text must outlive them. "depth|far|aspect" gives three
// words, and a name without a bar, such as "keys", gives itself as the only one.
std::vector<std::string_view> choicesOf(std::string_view name) {
    std::vector<std::string_view> words;
    for (size_t bar; (bar = name.find('|')) != std::string_view::npos; name.remove_prefix(bar + 1)) {
        words.push_back(name.substr(0, bar));
    }
    words.push_back(name);
    return words;
}

// ---------------------------------------------------------------------------------------------
// Kinds of argument.

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with an optional leading '-' (no '+', no blanks), within [low, high].
bool isWholeIn(std::string_view s, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" is refused by the test on
    // `end`; an empty text or a number beyond 64 bits is refused by `ec`.
    return ec == std::errc() && end == s.data() + s.size() && value >= low && value <= high;
}

bool skipDigits(std::string_view s, size_t& i) {
    size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    // False when there was no digit at `i`, which lets the caller demand at least one.
    return i > start;
}

void skipSign(std::string_view s, size_t& i) {
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
}

// Sign, digits, fraction, exponent, and nothing else: from_chars alone would also take hex, inf and nan.
bool isDecimalSyntax(std::string_view s) {
    size_t i = 0;
    skipSign(s, i);
    // A digit must come before the point, so ".5" is refused here.
    if (!skipDigits(s, i)) return false;
    // `++i` steps over the point before skipDigits looks, so "5." is refused for want of a digit
    // after it.
    if (i < s.size() && s[i] == '.' && !skipDigits(s, ++i)) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        skipSign(s, ++i);
        if (!skipDigits(s, i)) return false;
    }
    return i == s.size();
}

std::optional<double> readDecimal(std::string_view s) {
    if (!isDecimalSyntax(s)) return std::nullopt;
    // from_chars takes no '+'. The syntax check has passed, so the text is not empty and front()
    // may be read.
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A number too large even for a double, such as 1e400, fails in from_chars; fitsFloat then
    // judges the value for the 32-bit float that the runner will hold.
    if (ec != std::errc() || !fitsFloat(value)) return std::nullopt;
    return value;
}

bool isSize(std::string_view s) {
    size_t x = s.find('x');
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    // Only the first 'x' divides the text: in "1280x720x2" the second part is "720x2", which is no
    // whole number.
    return x != std::string_view::npos && isWholeIn(s.substr(0, x), 1, most) &&
           isWholeIn(s.substr(x + 1), 1, most);
}

// Says whether the text is of the parameter's kind. The runner converts arguments without a second
// check, so what passes here must also fit the type that its action casts to.
bool accepts(const Param& param, std::string_view arg) {
    constexpr std::int64_t intMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t intMin = std::numeric_limits<std::int32_t>::min();
    switch (param.kind) {
        case Kind::Text:
            return true;
        case Kind::Key:
            return FileSaveStore::isKey(arg);  // what the store takes, and can write
        case Kind::Count:
            return isWholeIn(arg, 0, intMax);
        case Kind::Positive:
            return isWholeIn(arg, 1, intMax);
        case Kind::Seed:
            return isWholeIn(arg, 0, std::numeric_limits<std::uint32_t>::max());
        case Kind::Integer:
            return isWholeIn(arg, intMin, intMax);
        case Kind::Decimal:
            return readDecimal(arg).has_value();
        case Kind::Duration:
            // An unreadable number becomes -1, so one comparison refuses it together with the
            // negative ones.
            return readDecimal(arg).value_or(-1) >= 0;
        case Kind::Choice:
            // The choices are read out of the parameter's name, so the usage text and the check
            // share one source.
            return std::ranges::count(choicesOf(param.name), arg) > 0;
        case Kind::Size:
            return isSize(arg);
    }
    return false;
}

// A whole number of its kind, checked against the parameter's own bound.
bool withinBound(const Param& param, std::string_view arg) {
    // The low end is left open because argumentProblem calls this only after accepts has applied
    // the kind's own range.
    return !param.most || isWholeIn(arg, std::numeric_limits<std::int64_t>::min(), *param.most);
}

// "on or off", "depth, far or aspect"
std::string listChoices(std::string_view name) {
    auto words = choicesOf(name);
    std::string text(words.front());
    for (size_t i = 1; i < words.size(); ++i) {
        // " or " goes before the last word only, a comma before those in between.
        text += (i + 1 == words.size() ? " or " : ", ");
        text += words[i];
    }
    return text;
}

std::string describe(const Param& param) {
    switch (param.kind) {
        case Kind::Text:
            return "a text";
        case Kind::Key:
            return "a key like /name.txt (one file name, no folder)";
        case Kind::Count:
            return "a whole number";
        case Kind::Positive:
            return "a positive whole number";
        case Kind::Seed:
            return "a whole number from 0 to 4294967295";
        case Kind::Integer:
            return "a whole number";
        case Kind::Decimal:
            return "a decimal number";
        case Kind::Duration:
            return "a decimal number of 0 or more";
        case Kind::Choice:
            return listChoices(param.name);
        case Kind::Size:
            return "a size like 1280x720";
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Checking a command's arguments against its row.

std::string usage(const Command& c) {
    // Each parameter brings a blank before it, and the first blank is cut off at the end: " NAME
    // [N]" becomes "NAME [N]". A repeating one reads "[WxH...]".
    std::string text;
    for (const Param& p : c.required) (text += ' ') += p.name;
    for (const Param& p : c.optional) (text += " [") += std::string(p.name) + (c.repeats ? "...]" : "]");
    return text.empty() ? text : text.substr(1);
}

// "no arguments", "1 argument", "1 or 2 arguments"
std::string howMany(size_t least, size_t most) {
    if (most == 0) return "no arguments";
    if (least == most) return std::to_string(least) + (least == 1 ? " argument" : " arguments");
    return std::to_string(least) + (most == least + 1 ? " or " : " to ") + std::to_string(most) +
           " arguments";
}

std::string countMessage(const Command& c, size_t given) {
    size_t most = c.required.size() + c.optional.size();
    // For `until-scene` without arguments the message reads: until-scene takes 1 or 2 arguments
    // (NAME [N]), got 0.
    std::string shown = most == 0 ? "" : " (" + usage(c) + ")";
    return std::string(c.name) + " takes " + howMany(c.required.size(), most) + shown + ", got " +
           std::to_string(given);
}

// Past the required ones, an index beyond the optional ones stays on the last: the third size
// given to `resolutions` is checked against the same WxH as the first. The row must have an
// optional parameter when `i` goes beyond the required ones, or size() - 1 would wrap round.
const Param& paramAt(const Command& c, size_t i) {
    if (i < c.required.size()) return c.required[i];
    return c.optional[std::min(i - c.required.size(), c.optional.size() - 1)];
}

// " for FRAMES" when the command has other parameters to tell it from.
std::string forParam(const Command& c, const Param& param) {
    bool several = c.required.size() + c.optional.size() > 1;
    // A choice is left without its name, since the message already lists its words.
    return several && param.kind != Kind::Choice ? " for " + std::string(param.name) : "";
}

// An empty result means that the argument is good. `audio 70000 2` passes as a Count but breaks
// the row's own bound, and gives: audio allows at most 65536 for FRAMES, got "70000".
std::string argumentProblem(const Command& c, const Param& param, std::string_view arg) {
    std::string given = ", got \"" + std::string(arg) + "\"";
    if (!accepts(param, arg))
        return std::string(c.name) + " needs " + describe(param) + forParam(c, param) + given;
    if (!withinBound(param, arg))
        return std::string(c.name) + " allows at most " + std::to_string(*param.most) + forParam(c, param) +
               given;
    return {};
}

std::vector<std::string> problemsOf(const Command& c, const ScriptArgs& args) {
    size_t given = args.size();
    // For a repeating command the upper limit is whatever was given, so only the lower one can
    // fail.
    size_t most = c.repeats ? given : c.required.size() + c.optional.size();
    // With a wrong count it is unclear which argument belongs to which parameter, so the count is
    // the only problem reported.
    if (given < c.required.size() || given > most) return {countMessage(c, given)};
    std::vector<std::string> problems;
    for (size_t i = 0; i < given; ++i) {
        std::string problem = argumentProblem(c, paramAt(c, i), args[i]);
        if (!problem.empty()) problems.push_back(std::move(problem));
    }
    return problems;
}

// ---------------------------------------------------------------------------------------------
// Splitting a line into words.

// A line that cannot be split; its one message is reported for the line.
struct Malformed {
    std::string message;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The length of the UTF-8 sequence at s[i], or 0 when it is not one (overlong, surrogate, beyond U+10FFFF).
size_t utf8Length(std::string_view s, size_t i) {
    // Beyond the end a byte reads as 0, which is no continuation byte, so a sequence cut off by
    // the end of the line is refused like any other broken one.
    auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    unsigned lead = byte(i);
    // The lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms, and
    // nothing above 0xF4 begins a character.
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    unsigned second = byte(i + 1);
    // Four lead bytes narrow their second byte: after 0xE0 the characters begin at U+0800, after
    // 0xED they stop before U+D800, after 0xF0 they begin at U+10000 and after 0xF4 they stop at
    // U+10FFFF.
    bool overlongOrOut = (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
                         (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F);
    return overlongOrOut ? 0 : length;
}

void checkUtf8(std::string_view line) {
    for (size_t i = 0; i < line.size();) {
        size_t length = utf8Length(line, i);
        // The byte is counted from 1, as the lines are.
        if (length == 0) throw Malformed{"the line is not valid UTF-8 (byte " + std::to_string(i + 1) + ")"};
        i += length;
    }
}

// Expects a code point that is no surrogate and at most U+10FFFF, which readCodePoint ensures.
// U+00E9 takes the two-byte branch: 0xC0 | 3 is 0xC3, and 0x80 | 0x29 is 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The four hex digits after "\u"; pos is just past the 'u' and moves past the digits.
char32_t readHex4(std::string_view line, size_t& pos) {
    size_t count = 0;
    while (count < 4 && pos + count < line.size() && isHex(line[pos + count])) ++count;
    std::string_view digits = line.substr(pos, count);
    if (count < 4) throw Malformed{"\\u needs 4 hex digits, got \"\\u" + std::string(digits) + "\""};
    std::uint32_t value = 0;
    // Cannot fail: four hex digits have been counted, and their largest value is 0xFFFF.
    std::from_chars(digits.data(), digits.data() + count, value, 16);
    pos += count;
    return value;
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A surrogate counts only as the high half of a pair written as two escapes, which make one code point.
char32_t readCodePoint(std::string_view line, size_t& pos) {
    // Back to the backslash, so that the message can quote the escape's six characters whole.
    size_t start = pos - 2;
    char32_t unit = readHex4(line, pos);
    if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) return unit;
    if (isHighSurrogate(unit) && line.substr(pos, 2) == "\\u") {
        // The second escape is read through a copy of the position; `pos` moves only once the pair
        // is complete.
        size_t after = pos + 2;
        char32_t low = readHex4(line, after);
        if (isLowSurrogate(low)) {
            pos = after;
            return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    throw Malformed{"lone surrogate \"" + std::string(line.substr(start, 6)) +
                    "\": only a high one followed by a low one makes a character"};
}

// pos is just past the backslash and moves past the escape.
void readEscape(std::string_view line, size_t& pos, std::string& out) {
    if (pos >= line.size()) throw Malformed{"unterminated quote"};
    constexpr std::string_view letters = "\"\\nt";  // after the backslash, and what each stands for:
    constexpr std::string_view meanings = "\"\\\n\t";
    char c = line[pos++];
    if (c == 'u') {
        appendUtf8(out, readCodePoint(line, pos));
    } else if (size_t k = letters.find(c); k != std::string_view::npos) {
        // The two strings are matched by position: 'n' is at index 2 of the letters, and index 2
        // of the meanings is the line feed.
        out += meanings[k];
    } else {
        // The line is valid UTF-8 by now, so the whole character after the backslash is shown.
        throw Malformed{"unknown escape \\" + std::string(line.substr(pos - 1, utf8Length(line, pos - 1)))};
    }
}

const char* const kGlued = "a quote is glued to a word (put a blank between them)";

// pos is at the opening quote and moves past the closing one.
std::string readQuoted(std::string_view line, size_t& pos) {
    std::string text;
    for (++pos; pos < line.size();) {
        char c = line[pos++];
        if (c == '"') {
            // After the closing quote only a blank, a comment or the end of the line may follow,
            // so "a"b is an error and not two words.
            if (pos < line.size() && !isBlank(line[pos]) && line[pos] != '#') throw Malformed{kGlued};
            return text;
        }
        if (c == '\\') {
            // Escapes are taken here as a whole, so the quote in \" is added to the text and does
            // not close it.
            readEscape(line, pos, text);
        } else {
            text += c;
        }
    }
    // A quoted text cannot go on in the next line, since only one line is handed in; a line break
    // in it is written \n.
    throw Malformed{"unterminated quote"};
}

// A word ends at a blank or at a comment.
std::string readWord(std::string_view line, size_t& pos) {
    size_t start = pos;
    for (; pos < line.size() && !isBlank(line[pos]) && line[pos] != '#'; ++pos) {
        // An unquoted word takes a backslash as it stands; only a quote inside it is refused.
        if (line[pos] == '"') throw Malformed{kGlued};
    }
    return std::string(line.substr(start, pos - start));
}

std::vector<std::string> splitWords(std::string_view line) {
    // Comes first because readEscape relies on valid UTF-8 when it quotes an unknown escape.
    checkUtf8(line);
    std::vector<std::string> words;
    for (size_t pos = 0;;) {
        while (pos < line.size() && isBlank(line[pos])) ++pos;
        if (pos == line.size() || line[pos] == '#') return words;
        // Either reader moves `pos` by at least one character, so the loop ends. Two quotes with
        // nothing between them give an empty word, which counts as an argument.
        words.push_back(line[pos] == '"' ? readQuoted(line, pos) : readWord(line, pos));
    }
}

void parseLine(int number, std::string_view line, ParsedScript& script) {
    std::vector<std::string> words;
    try {
        words = splitWords(line);
    } catch (const Malformed& malformed) {
        script.errors.push_back({number, malformed.message});
        return;
    }
    // A blank line or one with only a comment adds neither a command nor an error.
    if (words.empty()) return;
    const Command* command = findCommand(words.front());
    if (command == nullptr) {
        script.errors.push_back({number, "unknown command \"" + words.front() + "\""});
        return;
    }
    ScriptArgs args(words.begin() + 1, words.end());
    auto problems = problemsOf(*command, args);
    for (auto& message : problems) script.errors.push_back({number, std::move(message)});
    // Moving the messages out leaves their number unchanged, so this still tells whether the line
    // had problems. A command is stored only when it had none, which is what lets the runner use
    // the arguments unchecked.
    if (problems.empty())
        script.commands.push_back(
            {number, std::string(line), words.front(), std::move(args), command->action});
}

}  // namespace

std::string usageOf(const ScriptCommandRow& command) {
    const std::string params = usage(command);
    return std::string(command.name) + (params.empty() ? "" : " " + params);
}

ParsedScript parseScript(std::string_view text) {
    // An editor's byte-order mark is not part of the first command.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    ParsedScript script;
    int number = 0;
    // `<=` lets the last line be handled when no line feed ends it. For "a\n" it also visits an
    // empty second line, which adds nothing, and then `start` is past the size.
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Lines that end in CR LF lose the CR here, or it would become part of the last word.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Blank and comment lines are numbered too, so the number is the one an editor shows.
        parseLine(++number, line, script);
        start = end + 1;
    }
    return script;
}

}  // namespace carsim
