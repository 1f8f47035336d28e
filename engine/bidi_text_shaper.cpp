#include "engine/bidi_text_shaper.h"

#include <fribidi.h>

#include <vector>

namespace carsim {
namespace {

constexpr FriBidiChar kReplacement = 0xFFFD;

// The length of the well-formed UTF-8 sequence at text[at], or 0. Besides the lead byte it bounds the
// second byte, which rules out overlong forms, surrogates and code points above U+10FFFF.
size_t sequenceLength(std::string_view text, size_t at) {
    struct Lead {
        unsigned char first, last;  // the lead bytes of the row
        unsigned char low, high;    // the range of the byte after them
        size_t length;
    };
    static constexpr Lead kLeads[] = {
        {0x00, 0x7F, 0, 0, 1},       {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    for (const Lead& lead : kLeads) {
        if (byte(at) < lead.first || byte(at) > lead.last) continue;
        if (lead.length == 1) return 1;
        if (text.size() - at < lead.length || byte(at + 1) < lead.low || byte(at + 1) > lead.high) return 0;
        for (size_t i = 2; i < lead.length; ++i)
            if ((byte(at + i) & 0xC0) != 0x80) return 0;
        return lead.length;
    }
    return 0;
}

// UTF-8 to code points by our own decoder, which never reads past the text (FriBidi's own does, on a
// sequence cut short at the end). Each byte that starts no well-formed sequence becomes U+FFFD, so a
// damaged text still shows, with the damage in plain sight.
std::vector<FriBidiChar> decode(std::string_view text) {
    std::vector<FriBidiChar> points;
    points.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = sequenceLength(text, at);
        if (length == 0) {
            points.push_back(kReplacement);
            ++at;
            continue;
        }
        static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        FriBidiChar point = static_cast<unsigned char>(text[at]) & kLeadBits[length];
        for (size_t i = 1; i < length; ++i)
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        points.push_back(point);
        at += length;
    }
    return points;
}

// The Arabic vowel and reading marks (the combining marks of the Arabic blocks, Unicode 14), left out
// when diacritics are not shown. Hamza above and below (U+0654, U+0655) stay: Persian spelling uses
// them as part of a letter (the ezafe of "خانهٔ"), not as a vowel.
bool isDiacritic(FriBidiChar c) {
    struct Range {
        FriBidiChar first, last;
    };
    static constexpr Range kMarks[] = {
        {0x0610, 0x061A}, {0x064B, 0x0653}, {0x0656, 0x065F}, {0x0670, 0x0670},
        {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},
        {0x0898, 0x089F}, {0x08CA, 0x08E1}, {0x08E3, 0x08FF},
    };
    for (const Range& range : kMarks)
        if (c >= range.first && c <= range.last) return true;
    return false;
}

// The options act on the logical text, so the bidi algorithm orders Arabic-Indic digits as the Arabic
// numbers they now are, and letters join across a mark that is gone as they would without it.
std::vector<FriBidiChar> applyOptions(std::vector<FriBidiChar> text, ShapeOptions options) {
    if (!options.showDiacritics) std::erase_if(text, isDiacritic);
    if (options.arabicIndicDigits)
        for (FriBidiChar& c : text)
            if (c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    return text;
}

// FriBidi keeps a shaped text as long as its logical one: a lam-alef ligature takes the place of
// both letters, with U+FEFF in the place of one. Those fillers go; a U+FEFF of the text itself stays.
void dropFillers(std::vector<FriBidiChar>& visual, const std::vector<FriBidiChar>& text,
                 const std::vector<FriBidiStrIndex>& visualToLogical) {
    constexpr FriBidiChar kFiller = 0xFEFF;
    size_t kept = 0;
    for (size_t i = 0; i < visual.size(); ++i)
        if (visual[i] != kFiller || text[static_cast<size_t>(visualToLogical[i])] == kFiller)
            visual[kept++] = visual[i];
    visual.resize(kept);
}

}  // namespace

std::string BidiTextShaper::shape(std::string_view logical, ShapeOptions options) const {
    const std::vector<FriBidiChar> text = applyOptions(decode(logical), options);
    if (text.empty()) return {};
    const auto count = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> visual(text.size());
    std::vector<FriBidiStrIndex> visualToLogical(text.size());
    // The paragraph takes its direction from its first strong letter, as a label of mixed text would.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // With its default flags the visual order comes with Arabic shaping into presentation forms.
    if (!fribidi_log2vis(text.data(), count, &direction, visual.data(), nullptr, visualToLogical.data(),
                         nullptr))
        return std::string(logical);
    dropFillers(visual, text, visualToLogical);
    std::string shaped(visual.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(
        FRIBIDI_CHAR_SET_UTF8, visual.data(), static_cast<FriBidiStrIndex>(visual.size()), shaped.data());
    shaped.resize(static_cast<size_t>(bytes));
    return shaped;
}

}  // namespace carsim
