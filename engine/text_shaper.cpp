#include "engine/text_shaper.h"

#include <fribidi.h>

#include <vector>

namespace carsim {

std::string BidiTextShaper::shape(std::string_view logical) const {
    if (logical.empty()) return {};
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    std::vector<FriBidiChar> text(logical.size());
    const FriBidiStrIndex count =
        fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, logical.data(), length, text.data());
    std::vector<FriBidiChar> visual(static_cast<size_t>(count));
    // The paragraph takes its direction from its first strong letter, as a label of mixed text would.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // With its default flags the visual order comes with Arabic shaping into presentation forms.
    if (!fribidi_log2vis(text.data(), count, &direction, visual.data(), nullptr, nullptr, nullptr))
        return std::string(logical);
    std::string shaped(static_cast<size_t>(count) * 4 + 1, '\0');
    const FriBidiStrIndex bytes =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(), count, shaped.data());
    shaped.resize(static_cast<size_t>(bytes));
    return shaped;
}

}  // namespace carsim
