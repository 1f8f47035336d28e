/*
 * Drives a GameData component in a scene of its own and looks at what it leaves in the engine, the
 * log and the files. The fixture opens the scene before each test; the tests then call the
 * component's methods by name and run a frame before checking.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.addScene("game-data",
                       R"({"objects": [{"name": "Data", "components": [{"class": "GameData"}]}]})");
        world.open("game-data");
    }
    // The own folder sits beside the data folder, with "-own" added to its name. A file that can't
    // be opened gives an empty text.
    std::string ownFile(const char* key) {
        std::ifstream in(world.data().string() + "-own" + key);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    TestWorld world;
};

TEST_F(GameDataTest, BeginPutsTheScreenAtFullScreenAndTheGameAtNormalSpeed) {
    // Starts from a stopped game, so the speed of 1 must come from the component.
    world.engine().setSpeedFactor(0);
    world.frames(1);
    EXPECT_EQ(world.engine().speedFactor(), 1);
    EXPECT_EQ(world.engine().requestedResolution(), (Resolution{1280, 720}));
    EXPECT_TRUE(world.engine().requestedFullScreen());
}

TEST_F(GameDataTest, KeepsItsTextInTheAppsOwnFolderOnly) {
    world.call("Data", "GameData", "readStufFromFile");
    world.call("Data", "GameData", "writeStuffToFile");
    world.call("Data", "GameData", "readStufFromFile");
    world.frames(1);
    EXPECT_TRUE(world.logged("GameData.readStufFromFile failed: missing key /savegame.txt"));
    EXPECT_EQ(world.log().back(), "stuff");
    EXPECT_EQ(ownFile("/savegame.txt"), "stuff");
    EXPECT_FALSE(world.store().exists("/savegame.txt"));
}

TEST_F(GameDataTest, AFailedWriteIsReportedAndLeavesNoFile) {
    world.disk().setFull(true);
    world.call("Data", "GameData", "writeStuffToFile");
    world.frames(1);
    // rfind from position 0 tests for a prefix only; the reason that follows it is left open.
    EXPECT_EQ(world.log().back().rfind("GameData.writeStuffToFile failed: write failed /savegame.txt: ", 0),
              0u)
        << world.log().back();
    EXPECT_EQ(ownFile("/savegame.txt"), "");
}

}  // namespace
}  // namespace carsim
