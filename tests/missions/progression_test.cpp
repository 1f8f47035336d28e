/*
 * Checks what a win scene stores: the mode code in /stuff.txt and the story progress in
 * /keepinmind.txt. Each test opens a scene with a single savewin component, after setting the keys
 * it reads, and looks at the store or the engine some frames later. The component decides by the
 * mode code it finds as the scene begins, so a key changed afterwards tests when it writes, not
 * whether it should.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

// The class name is pasted into the JSON as it is, so it must hold no character that needs
// escaping.
void addWinScene(TestWorld& world, const std::string& saveWin) {
    world.addScene("win",
                   R"({"objects": [{"name": "Logic", "components": [{"class": ")" + saveWin + R"("}]}]})");
}

struct WinCase {
    std::string saveWin;
    std::optional<std::string> code;  // the mode code as the win scene begins; none: the key is missing
    std::string progress;             // the story progress before
    std::string codeAfter, progressAfter;
};

TEST(SaveWin, StoresTheMissionUnlessTheModeCodeNamesALaterOne) {
    // The code counts as a later mission just when it names one: "5" stops savewin3, but "13" and
    // "22" do not, and both keys become "3" even where the progress was "8". When nothing is
    // written, the progress keeps its old value.
    const std::vector<WinCase> cases = {
        {"savewin3", "5", "5", "5", "5"},  // replaying an earlier mission takes nothing back
        {"savewin5", "3", "3", "5", "5"},
        {"savewin1", "0", "0", "1", "1"},   // the first win
        {"savewin3", "22", "8", "3", "3"},  // a city code names no mission: the progress falls back
        {"savewin3", "13", "8", "3", "3"},
        {"savewin3", "33", "8", "3", "3"},
        {"savewin3", "3", "3", "3", "3"},
        {"savewin3", "4", "4", "4", "4"},
        {"savewin8", "9", "9", "9", "9"},
        {"savewin8", "10", "10", "10", "10"},
        {"savewin9", "8", "10", "9", "9"},  // mission 9's button wrote "8"
        {"savewin9", "10", "10", "10", "10"},
        {"savewin10", "9", "9", "10", "10"},
        {"savewin10", "10", "3", "10", "10"},
        {"savewin2", std::nullopt, "0", "2", "2"},  // a missing code stops no write
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.saveWin + " with mode code " + c.code.value_or("(none)"));
        TestWorld world;
        addWinScene(world, c.saveWin);
        // Without a code the key is not created at all, which differs from storing an empty text.
        if (c.code) world.store().write("/stuff.txt", *c.code);
        world.store().write("/keepinmind.txt", c.progress);
        world.open("win");
        world.frames(3);
        EXPECT_EQ(world.store().read("/stuff.txt"), c.codeAfter);
        EXPECT_EQ(world.store().read("/keepinmind.txt"), c.progressAfter);
    }
}

// The choice made at the start holds for the whole scene, in both directions.
TEST(SaveWin, WritesEveryFrameOnceDueAndNeverWhenStoppedAtTheStart) {
    TestWorld world;
    addWinScene(world, "savewin4");
    world.store().write("/stuff.txt", "2");
    world.store().write("/keepinmind.txt", "2");
    world.open("win");
    world.frames(1);
    world.store().write("/stuff.txt", "9");  // read only at the start, so the win scene rewrites it
    world.frames(1);
    EXPECT_EQ(world.store().read("/stuff.txt"), "4");

    // Code "6" is later than mission 4, so this scene writes nothing; lowering the code to "1"
    // afterwards does not set it going.
    world.store().write("/stuff.txt", "6");
    world.open("win");
    world.frames(1);
    world.store().write("/stuff.txt", "1");
    world.frames(2);
    EXPECT_EQ(world.store().read("/stuff.txt"), "1");
}

TEST(SaveWin, TheLastMissionWritesOnceAsItsSceneBegins) {
    TestWorld world;
    addWinScene(world, "savewin10");
    world.store().write("/stuff.txt", "9");
    world.open("win");
    // The factor is set to 0 after opening and before the first frame, so reading 1 afterwards
    // proves that the component restored it.
    world.engine().setSpeedFactor(0);
    world.frames(1);
    EXPECT_EQ(world.engine().speedFactor(), 1.0f);
    EXPECT_EQ(world.store().read("/keepinmind.txt"), "10");
    // The "3" survives two more frames, whereas savewin4 would have written over it.
    world.store().write("/stuff.txt", "3");
    world.frames(2);
    EXPECT_EQ(world.store().read("/stuff.txt"), "3");
}

// All ten components ask for 1280 by 720 and normal speed; full screen is the one point where they
// differ.
TEST(SaveWin, OnlyMissionFivePutsTheScreenAtFullScreen) {
    for (int mission = 1; mission <= 10; ++mission) {
        TestWorld world;
        addWinScene(world, "savewin" + std::to_string(mission));
        world.store().write("/stuff.txt", "0");
        world.open("win");
        world.engine().setSpeedFactor(0);
        world.frames(1);
        EXPECT_EQ(world.engine().speedFactor(), 1.0f) << mission;
        EXPECT_EQ(world.engine().requestedFullScreen(), mission == 5) << mission;
        EXPECT_EQ(world.engine().requestedResolution(), (Resolution{1280, 720})) << mission;
    }
}

}  // namespace
}  // namespace carsim
