#include "engine/bidi_text_shaper.h"

#include <gtest/gtest.h>

#include "ads/native_banner.h"
#include "graphics/benchmark.h"
#include "results/results_board.h"

namespace carsim {
namespace {

struct ShapeCase {
    const char* what;
    std::string_view logical;
    std::string_view shaped;
};

// With the default options every character of the text stays.
const ShapeCase kCases[] = {
    {"nothing", "", ""},
    {"Latin text stands", "Mission 3", "Mission 3"},
    {"a lone letter takes its isolated form", "ب", "ﺏ"},
    {"words join and turn right to left", "حله!", "!ﻪﻠﺣ"},
    {"a sentence with its leading space", " در حال بارگزاری...", "...ﯼﺭﺍﺰﮔﺭﺎﺑ ﻝﺎﺣ ﺭﺩ "},
    {"a number keeps its own order inside Persian", "مرحله 3", "3 ﻪﻠﺣﺮﻣ"},
    {"Persian inside a Latin line", "Mission 3 ماموریت", "Mission 3 ﺖﯾﺭﻮﻣﺎﻣ"},
    // Kasra (U+0650) follows its letter in visual order, as FriBidi puts marks for display.
    {"a diacritic stays", "کِتاب", "ﺏﺎﺘﮐ\u0650"},
    {"a lam-alef leaves no filler", "لا", "ﻻ"},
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
    EXPECT_EQ(BidiTextShaper().shape(GetParam().logical, {}), GetParam().shaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextShaperCase, ::testing::ValuesIn(kCases));
INSTANTIATE_TEST_SUITE_P(DamagedTexts, TextShaperCase, ::testing::ValuesIn(kDamagedCases));

// Every Persian text that the game stores shaped comes back exactly from its logical form with the
// options of the ad texts, so a scene author can make the next one with `expect-shape`.
const ShapeCase kStoredTexts[] = {
    {"the loading text", " در حال بارگزاری...", "...ﯼﺭﺍﺰﮔﺭﺎﺑ ﻝﺎﺣ ﺭﺩ "},
    {"the done text", "حله!", "!ﻪﻠﺣ"},
    {"minimum graphics", "حداقل گرافیک", kLevelNames[0]},
    {"normal graphics", "گرافیک معمولی", kLevelNames[1]},
    {"high graphics, with its lam-alef", "گرافیک بالا", kLevelNames[2]},
    {"maximum graphics", "حداکثر گرافیک!", kLevelNames[3]},
    {"the word for player", "بازیکن", kPlayerWord},
    {"the greeting after the name", " جان! اینم از نتایج مربوط به هر مرحله ", kTitleAfterName},
    {"the greeting before the name", "  خوب، ", kTitleBeforeName},
    {"seconds", "ثانیه ", kSeconds},
};

// Texts of our own, with the shaped forms worked out by hand from the Unicode tables (Arabic
// Presentation Forms-A and -B, the bidi classes of UnicodeData.txt): the form of each letter from
// its neighbours' joining, then the runs reversed.
const ShapeCase kAdTexts[] = {
    // س initial FEB3, lam-alef final FEFC (joined on its right), م isolated FEE1 after the alef.
    {"a lam-alef inside a word", "سلام", "\uFEE1\uFEFC\uFEB3"},
    // A mark between lam and alef goes first, so the two still make their ligature FEFB.
    {"a lam-alef written with a fatha", "لَا", "\uFEFB"},
    // ژ isolated FB8A, ا isolated FE8D, ک initial FB90, ت final FE96; پ FB58, ی medial FBFF,
    // چ final FB7B; گ initial FB94, ی FBFF, ر final FEAE. The words run right to left.
    {"the Persian letters پ چ ژ گ ی ک", "ژاکت پیچ گیر",
     "\uFEAE\uFBFF\uFB94 \uFB7B\uFBFF\uFB58 \uFE96\uFB90\uFE8D\uFB8A"},
    // The Latin run keeps its order at the left of the Persian word: ی FBFC, ز FEAF, ا FE8E, ب FE91.
    {"Latin words in a Persian line", "بازی Car Race", "Car Race \uFBFC\uFEAF\uFE8E\uFE91"},
    // The digits become U+0661 U+0660, an Arabic number that keeps its own order.
    {"digits in a Persian line", "مرحله 10", "\u0661\u0660 \uFEEA\uFEE0\uFEA3\uFEAE\uFEE3"},
    {"digits in a Latin line", "Level 2", "Level \u0662"},
    {"digits alone", "2024", "\u0662\u0660\u0662\u0664"},
    // Brackets are mirrored in the right-to-left line; ، is U+060C, ؟ U+061F; ن initial FEE7, ه final FEEA.
    {"punctuation", "(خوب)، نه؟", "\u061F\uFEEA\uFEE7 \u060C(\uFE8F\uFEEE\uFEA7)"},
    // Kasra, damma, fatha and shadda go: م initial FEE3, ح medial FEA4, م medial FEE4, د final FEAA.
    {"a word with diacritics", "مُحَمَّد", "\uFEAA\uFEE4\uFEA4\uFEE3"},
    {"only diacritics", "\u064E\u0651", ""},
    // Hamza above is part of the letter in Persian spelling: ه final FEEA, then the mark.
    {"hamza above stays", "خانهٔ", "\uFEEA\u0654\uFEE7\uFE8E\uFEA7"},
};

class AdTextShaperCase : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(AdTextShaperCase, ShapesWithTheAdOptions) {
    EXPECT_EQ(BidiTextShaper().shape(GetParam().logical, kAdTextShaping), GetParam().shaped);
}

INSTANTIATE_TEST_SUITE_P(StoredTexts, AdTextShaperCase, ::testing::ValuesIn(kStoredTexts));
INSTANTIATE_TEST_SUITE_P(OwnTexts, AdTextShaperCase, ::testing::ValuesIn(kAdTexts));

TEST(TextShaper, KeepsAFillerCharacterOfTheTextItself) {
    EXPECT_EQ(BidiTextShaper().shape("\uFEFFلا", {}), "\uFEFB\uFEFF");
}

}  // namespace
}  // namespace carsim
