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

class TextShaperCase : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TextShaperCase, ShapesIntoPresentationFormsInVisualOrder) {
    EXPECT_EQ(BidiTextShaper().shape(GetParam().logical), GetParam().shaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextShaperCase, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace carsim
