#include "engine/text_shaper.h"

#include <gtest/gtest.h>

namespace carsim {
namespace {

struct ShapeCase {
    const char* what;
    std::string_view logical;
    std::string_view shaped;
};

// The loading screen's two texts are stored shaped; the shaper must make exactly those of their words.
const ShapeCase kCases[] = {
    {"nothing", "", ""},
    {"Latin text stands", "Mission 3", "Mission 3"},
    {"a lone letter takes its isolated form", "ب", "ﺏ"},
    {"words join and turn right to left", "حله!", "!ﻪﻠﺣ"},
    {"a sentence with its leading space", " در حال بارگزاری...", "...ﯼﺭﺍﺰﮔﺭﺎﺑ ﻝﺎﺣ ﺭﺩ "},
    {"a number keeps its own order inside Persian", "مرحله 3", "3 ﻪﻠﺣﺮﻣ"},
    {"Persian inside a Latin line", "Mission 3 ماموریت", "Mission 3 ﺖﯾﺭﻮﻣﺎﻣ"},
};

// Text that is not UTF-8 shapes with U+FFFD for each byte that starts no well-formed sequence, and
// nothing is read past its end.
const ShapeCase kDamagedCases[] = {
    {"a letter cut short at the end", "\xD8", "\uFFFD"},
    {"a letter cut short where the text ends", std::string_view("\xD8\xA8", 1), "\uFFFD"},
    {"a letter cut short inside a word", "ب\xD8\u0628", "ﺏ\uFFFDﺏ"},
    {"a stray continuation byte", "a\x80z", "a\uFFFDz"},
    {"an overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
    {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"four bytes cut short", "\xF0\x9F\x98", "\uFFFD\uFFFD\uFFFD"},
};

class TextShaperCase : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TextShaperCase, ShapesIntoPresentationFormsInVisualOrder) {
    EXPECT_EQ(BidiTextShaper().shape(GetParam().logical), GetParam().shaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextShaperCase, ::testing::ValuesIn(kCases));
INSTANTIATE_TEST_SUITE_P(DamagedTexts, TextShaperCase, ::testing::ValuesIn(kDamagedCases));

}  // namespace
}  // namespace carsim
