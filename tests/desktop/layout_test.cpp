#include <gtest/gtest.h>

#include <map>

#include "desktop/text.h"
#include "desktop/ui_layout.h"
#include "engine/frame_snapshot.h"
#include "tests/support/test_world.h"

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

UiItem cell(const std::string& shown, int row, int column, bool drawn = true) {
    UiItem item = text(shown, ItemKind::button);
    item.row = row;
    item.cell = column;
    item.shown = drawn;
    return item;
}

// A table's cells keep the room of their widest alternative and a kept item its room, whichever is
// drawn: a cell that fills, empties or swaps moves nothing, and what is not drawn is not placed.
TEST(DesktopLayout, TableCellsAndKeptItemsKeepTheirRoomDrawnOrNot) {
    EvenMeasures measures;
    const Rect area{0, 0, 1200, 600};
    const auto lay = [&](bool open, bool adCame) {
        UiItem ad = text(adCame ? "a long headline that came with the ad" : "");
        ad.kept = true;
        ad.shown = adCame;
        const std::vector<UiBlock> blocks = {
            {cell("Mission 1", 0, 0), cell("00:31", 0, 1), cell("Mission 2", 1, 0, open),
             cell("Mission 2 locked", 1, 0, !open), cell("won", 1, 1, false)},
            {ad},
            {text("Next", ItemKind::button)}};
        std::map<std::string, Rect> rects;
        for (const PlacedItem& placed : layOut(blocks, area, measures)) rects[placed.item.text] = placed.rect;
        return rects;
    };
    const auto locked = lay(false, false), open = lay(true, true);
    EXPECT_FALSE(locked.contains("Mission 2") || locked.contains("won") || locked.contains(""));
    EXPECT_EQ(locked.at("Mission 2 locked").width, locked.at("Mission 1").width) << "one column, one width";
    EXPECT_EQ(locked.at("Mission 2 locked").x, open.at("Mission 2").x);
    EXPECT_EQ(locked.at("Mission 2 locked").y, open.at("Mission 2").y);
    for (const std::string same : {"Mission 1", "00:31", "Next"}) {
        EXPECT_EQ(locked.at(same).x, open.at(same).x) << same;
        EXPECT_EQ(locked.at(same).y, open.at(same).y) << same;
    }
}

// Where each button of the shown screen is pressed, as the window lays the scene out.
std::map<std::string, Rect> pressPlaces(TestWorld& world) {
    EvenMeasures measures;
    std::map<std::string, Rect> places;
    for (const PlacedItem& placed : layOut(snapshotOf(world.engine()).blocks, {0, 0, 960, 480}, measures))
        if (placed.item.clickable) places[world.engine().pathOf(placed.item.id)] = placed.rect;
    return places;
}

void expectSamePlaces(const std::map<std::string, Rect>& before, const std::map<std::string, Rect>& after) {
    for (const auto& [path, rect] : before) {
        ASSERT_TRUE(after.contains(path)) << path;
        EXPECT_EQ(rect.x, after.at(path).x) << path;
        EXPECT_EQ(rect.y, after.at(path).y) << path;
    }
}

// Each table's column titles, and nothing else of it, are its headings (drawn gold): the story, the
// city runs and the results board.
TEST(DesktopLayout, ATablesFirstRowOfTextsIsItsColumnTitles) {
    TestWorld world(true, true);
    world.store().write("/privacyACCEPTED.txt", "1");
    world.open("firstmenu");
    world.call("Logic", "BUTTONS", "firstpanel");
    world.frames(1);
    for (const std::string screen : {"Story", "CityRuns", "Results"}) {
        SCOPED_TRACE(screen);
        world.click("Menu/Screens/Home/" + screen);
        world.frames(1);
        int titles = 0;
        for (const UiBlock& block : snapshotOf(world.engine()).blocks)
            for (const UiItem& item : block) {
                if (item.row < 0) continue;
                const bool title = item.row == 0 && item.kind == ItemKind::text;
                EXPECT_EQ(item.heading, title) << world.engine().pathOf(item.id);
                titles += title;
            }
        EXPECT_GE(titles, 2);
        world.click("Menu/Screens/" + screen + "/Back");
        world.frames(1);
    }
}

// Nothing moves under the pointer: the native ad arriving on Home and on a win screen, and the
// garage's car changing (its name, which a tuned car has none of), leave every button where it was.
TEST(DesktopLayout, ButtonsStayPutWhenTheAdArrivesOrTheCarChanges) {
    TestWorld world(true, true);
    world.store().write("/privacyACCEPTED.txt", "1");
    world.open("firstmenu");
    world.call("Logic", "BUTTONS", "firstpanel");
    world.frames(1);
    for (const std::string scene : {"firstmenu", "missionwin1"}) {
        SCOPED_TRACE(scene);
        world.open(scene);  // the ad network answers; the ad shows when the scene opens again
        world.frames(30);
        world.open(scene);
        world.frames(1);
        const std::string headline =
            scene == "firstmenu" ? "Menu/Ads/Native/Headline" : "Ads/Native/Headline";
        ASSERT_TRUE(world.label(headline).empty()) << "the ad came at once";
        const auto before = pressPlaces(world);
        for (int i = 0; i < 600 && world.label(headline).empty(); ++i) world.frames(1);
        ASSERT_FALSE(world.label(headline).empty()) << "no ad came";
        const auto after = pressPlaces(world);
        EXPECT_GT(after.size(), before.size());
        expectSamePlaces(before, after);
    }
    world.open("firstmenu");
    world.click("Menu/Screens/Home/Garage");
    world.frames(1);
    const auto first = pressPlaces(world);
    for (int car = 0; car < 30; ++car) {
        world.click("Menu/Screens/Garage/Next");
        world.frames(1);
        expectSamePlaces(first, pressPlaces(world));
    }
}

}  // namespace
}  // namespace carsim
