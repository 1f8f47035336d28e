/*
 * Runs the results board against a scene built here: a title, a name field, a save button and
 * twenty labels for mission and city bests. Each test sets up the store, opens the board, may type
 * a name and click Save, and then runs frames before it reads the labels. The stored name decides
 * the outcome: missing, the board keeps its authored texts; empty, it greets a default player;
 * otherwise it greets the name.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/keys.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// The board's texts as the game stores them, written out here so that a slip in the code shows.
const std::string kPlayer = "ﻦﮑﯾﺯﺎﺑ";
const std::string kDear = " ﻪﻠﺣﺮﻣ ﺮﻫ ﻪﺑ ﻁﻮﺑﺮﻣ ﺞﯾﺎﺘﻧ ﺯﺍ ﻢﻨﯾﺍ !ﻥﺎﺟ ";
const std::string kGood = " ،ﺏﻮﺧ  ";
const std::string kSeconds = " ﻪﯿﻧﺎﺛ";

// Every label starts as "authored", so a label the board never wrote can be recognised. The
// generated entries begin with a comma because each follows an entry already in its list.
std::string boardScene() {
    std::string labels, fields;
    for (int n = 1; n <= 10; ++n) {
        for (const std::string prefix : {"m", "cm"}) {
            const std::string name = prefix + std::to_string(n) + "text";
            labels += R"(, {"name": ")" + name + R"(", "label": "authored"})";
            fields += R"(, ")" + name + R"(": "Board/)" + name + R"(")";
        }
    }
    return R"({"objects": [{"name": "Board", "children": [{"name": "Title", "label": "authored"},
        {"name": "Name", "input": ""}, {"name": "Save", "button": ["Logic:LEADERBOARD.unsername"]})" +
           labels +
           R"(]}, {"name": "Logic", "components": [{"class": "LEADERBOARD", "recordstitle": "Board/Title",
        "Username_field": "Board/Name")" +
           fields + "}]}]}";
}

// Index 2 is mission 3. Its "83.40021" shows that a best appears as stored, not as a clock text.
// City bests run from 100 to 109, so each label has a value of its own and a mix-up shows.
void storeBests(TestWorld& world) {
    for (int i = 0; i < 10; ++i) {
        world.store().write(keys::bestTime[static_cast<size_t>(i)], i == 2 ? "83.40021" : "0");
        world.store().write(keys::cityBestTime[static_cast<size_t>(i)], std::to_string(100 + i));
    }
}

TEST(ResultsBoard, GreetsTheSavedNameBetweenItsTextsAndShowsBestsAsStored) {
    TestWorld world;
    world.addScene("board", boardScene());
    storeBests(world);
    world.open("board");
    world.object("Board/Name").input()->setText("Sara");
    world.click("Board/Save");
    world.frames(2);
    EXPECT_EQ(world.store().read(keys::playerName), "Sara");
    EXPECT_EQ(world.label("Board/Title"), kDear + "Sara" + kGood);
    EXPECT_TRUE(world.logged("Sara"));
    EXPECT_EQ(world.label("Board/m3text"), "83.40021" + kSeconds);
    EXPECT_EQ(world.label("Board/m1text"), "0" + kSeconds);
    EXPECT_EQ(world.label("Board/cm10text"), "109" + kSeconds);
}

// The board sets the name between two visual-order texts, so a name typed in Persian is stored as the
// board shows it, joined and right to left like every Persian text of the game; a Latin name, and the
// Latin part of a mixed one, stay as typed.
TEST(ResultsBoard, StoresATypedNameAsTheBoardShowsIt) {
    struct Case {
        const char *typed, *stored;
    };
    // In the mixed name the Latin word moves to the front but keeps its letter order. The empty
    // name is stored as empty, and only the title puts the default player in its place.
    const Case cases[] = {
        {"سارا", "ﺍﺭﺎﺳ"}, {"علی رضا", "ﺎﺿﺭ ﯽﻠﻋ"}, {"Sara 2", "Sara 2"}, {"سارا Sara", "Sara ﺍﺭﺎﺳ"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestWorld world;
        world.addScene("board", boardScene());
        storeBests(world);
        world.open("board");
        world.object("Board/Name").input()->setText(c.typed);
        world.click("Board/Save");
        world.frames(2);
        EXPECT_EQ(world.store().read(keys::playerName), c.stored);
        EXPECT_EQ(world.label("Board/Title"), kDear + (*c.stored ? c.stored : kPlayer) + kGood);
    }
}

TEST(ResultsBoard, AnEmptyNameIsThePlayer) {
    TestWorld world;
    world.addScene("board", boardScene());
    storeBests(world);
    // The key exists but holds nothing, which differs from a key that was never written.
    world.store().write(keys::playerName, "");
    world.open("board");
    world.frames(1);
    EXPECT_EQ(world.label("Board/Title"), kDear + kPlayer + kGood);
}

TEST(ResultsBoard, ChangesNothingBeforeANameWasEverSaved) {
    TestWorld world;
    world.addScene("board", boardScene());
    // The bests are all there, so the missing name alone keeps the board from writing them.
    storeBests(world);
    world.open("board");
    world.frames(3);
    EXPECT_EQ(world.label("Board/Title"), "authored");
    EXPECT_EQ(world.label("Board/m1text"), "authored");
}

TEST(ResultsBoard, AMissingBestStopsTheBoardAtThatMission) {
    TestWorld world;
    world.addScene("board", boardScene());
    world.store().write(keys::playerName, "Ali");
    // Indices 0 to 3 are missions 1 to 4, so m4text is the last label filled and m5text keeps its
    // authored text.
    for (size_t i = 0; i < 4; ++i) world.store().write(keys::bestTime[i], "1");
    world.open("board");
    world.frames(1);
    EXPECT_EQ(world.label("Board/m4text"), "1" + kSeconds);
    EXPECT_EQ(world.label("Board/m5text"), "authored");
    EXPECT_EQ(world.label("Board/cm1text"), "authored");
}

}  // namespace
}  // namespace carsim
