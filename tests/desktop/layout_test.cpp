#include <gtest/gtest.h>

#include "desktop/text.h"
#include "desktop/ui_layout.h"

namespace carsim {
namespace {

// Every character is as wide as half the font size; a line is the size and a quarter high.
class EvenMeasures final : public LayoutMeasures {
public:
    int textWidth(std::string_view text, int size) override {
        return static_cast<int>(characters(text).size()) * size / 2;
    }
    int lineHeight(int size) override { return size + size / 4; }
    float pictureAspect(const std::string&) override { return 2; }
};

UiItem text(const std::string& shown, ItemKind kind = ItemKind::text) {
    UiItem item;
    item.kind = kind;
    item.text = shown;
    item.clickable = kind != ItemKind::text;
    return item;
}

// A right-to-left text is in visual order, its first words at the right end: the first line takes
// the words from there, and each line keeps the visual order. A left-to-right text wraps as usual.
TEST(DesktopLayout, WrapsRightToLeftTextFromTheEndOfTheString) {
    EvenMeasures measures;
    EXPECT_EQ(wrapText("ccc bbb aaa", 40, 10, true, measures), (std::vector<std::string>{"bbb aaa", "ccc"}));
    EXPECT_EQ(wrapText("aaa bbb ccc", 40, 10, false, measures), (std::vector<std::string>{"aaa bbb", "ccc"}));
    EXPECT_EQ(wrapText("short", 40, 10, true, measures), (std::vector<std::string>{"short"}));
}

// Blocks run down a column from the right edge, buttons of a block share a row from the right, and the
// font is the largest at which everything fits into the right two thirds; a great many items take a
// smaller font and more columns, leftwards.
TEST(DesktopLayout, LaysBlocksOutFromTheRightWithTheLargestFontThatFits) {
    EvenMeasures measures;
    const Rect area{0, 0, 1200, 600};
    const std::vector<UiBlock> few = {{text("Title")},
                                      {text("One", ItemKind::button), text("Two", ItemKind::button)}};
    const auto placed = layOut(few, area, measures);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].fontSize, 600 / 24);
    EXPECT_EQ(placed[0].rect.x + placed[0].rect.width, 1200);                   // at the right edge
    EXPECT_EQ(placed[1].rect.y, placed[2].rect.y);                              // the buttons share a row
    EXPECT_GT(placed[1].rect.x, placed[2].rect.x);                              // the first on the right
    EXPECT_GT(placed[1].rect.y, placed[0].rect.y + placed[0].rect.height - 1);  // below the title

    std::vector<UiBlock> many;
    for (int i = 0; i < 60; ++i) many.push_back({text("Label number " + std::to_string(i))});
    const auto crowded = layOut(many, area, measures);
    ASSERT_EQ(crowded.size(), 60u);
    EXPECT_LT(crowded[0].fontSize, 600 / 24);
    int leftmost = 1200;
    for (const PlacedItem& item : crowded) {
        leftmost = std::min(leftmost, item.rect.x);
        EXPECT_LE(item.rect.y + item.rect.height, 600);
    }
    EXPECT_GE(leftmost, 1200 / 3) << "the left third stays free for the 3D view";
    EXPECT_LT(crowded.back().rect.x, crowded.front().rect.x) << "later columns lie to the left";
}

}  // namespace
}  // namespace carsim
