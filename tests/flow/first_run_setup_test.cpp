// The order in which the two set-ups write their keys, as the file system sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "catalogue/keys.h"
#include "engine/posix_file_system.h"
#include "tests/support/failing_file_system.h"
#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

class SetupOrderTest : public ::testing::Test {
protected:
    SetupOrderTest() {
        registerGame(registry);
        std::filesystem::create_directories(scenes());
        std::ofstream(scenes() / "fixture-buttons.json")
            << R"({"objects": [{"name": "Logic", "components": [{"class": "BUTTONS"}]}]})";
    }

    // The keys that `action` wrote to the disk on a fresh data folder, in order.
    std::vector<std::string> keysWrittenBy(const std::string& action) {
        const std::string data = scratch.path() + "/data";
        Program program({registry, library, log, files, data, data + "-own", {}, {}});
        Engine& engine = program.engine();
        engine.openScene("fixture-buttons");
        ComponentSlot* buttons = engine.scene()->find("Logic")->componentOfClass("BUTTONS");
        engine.call(*buttons, *buttons->info->action(action));
        files.clearCalls();
        engine.runFrame(1.0f / 60.0f);
        std::vector<std::string> written;
        for (const FileCallRecord& call : files.calls())
            if (call.call == FileCall::writeFile)  // the key's temporary file: DATA/KEY.tmp
                written.push_back(call.path.substr(data.size(), call.path.size() - data.size() - 4));
        return written;
    }

    std::filesystem::path scenes() const { return std::filesystem::path(scratch.path()) / "scenes"; }

    ScratchFolder scratch;
    PosixFileSystem disk;
    FailingFileSystem files{disk};
    Registry registry;
    SceneLibrary library{{scenes()}};
    Log log{0, false};
};

std::vector<std::string> inOrder(std::initializer_list<std::vector<std::string_view>> groups) {
    std::vector<std::string> keys;
    for (const auto& group : groups) keys.insert(keys.end(), group.begin(), group.end());
    return keys;
}

std::vector<std::string_view> all(const keys::Family& family) {
    return {family.begin(), family.end()};
}

TEST_F(SetupOrderTest, FirstRunWritesSeventySevenKeysInOrder) {
    const auto expected = inOrder({all(keys::runTime),
                                   all(keys::bestTime),
                                   all(keys::cityRunTime),
                                   all(keys::cityBestTime),
                                   all(keys::bestStars),
                                   {keys::paintColour, keys::modeCode, keys::graphicsLevel, keys::viewAspect,
                                    keys::storyProgress, keys::cityRunProgress, keys::selectedCar},
                                   all(keys::mastered),
                                   all(keys::runStars)});
    ASSERT_EQ(expected.size(), 77u);
    EXPECT_EQ(keysWrittenBy("firstpanel"), expected);
}

TEST_F(SetupOrderTest, SecondSetUpWritesFiftyOneKeysInOrder) {
    const auto expected = inOrder({all(keys::cityRunTime),
                                   all(keys::cityBestTime),
                                   all(keys::bestStars),
                                   {keys::cityRunProgress},
                                   all(keys::mastered),
                                   all(keys::runStars)});
    ASSERT_EQ(expected.size(), 51u);
    EXPECT_EQ(keysWrittenBy("firstpanel2"), expected);
}

}  // namespace
}  // namespace carsim
