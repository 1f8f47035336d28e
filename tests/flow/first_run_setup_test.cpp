// The order in which the two set-ups write their keys, as the file system sees it, and the texts
// they write, read before any menu could repair them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/game_registry.h"
#include "catalogue/keys.h"
#include "engine/posix_file_system.h"
#include "session/program.h"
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

    // The keys that `action` wrote to the disk on a fresh data folder of its own, in order.
    std::vector<std::string> keysWrittenBy(const std::string& action) {
        const std::string data = dataFolder(action);
        Program program({registry, library, log, files, data, data + "-own", {}, {}});
        Engine& engine = program.engine();
        engine.openScene("fixture-buttons");
        ComponentSlot* buttons = engine.scene()->find("Logic")->componentOfClass("BUTTONS");
        engine.call(*buttons, *buttons->info->action(action));
        files.clearCalls();
        engine.runFrame(1.0f / 60.0f);
        std::vector<std::string> written;
        for (const FileCallRecord& call : files.calls())
            if (call.call == FileCall::create)  // the key's temporary file: DATA/KEY.tmp
                written.push_back(call.path.substr(data.size(), call.path.size() - data.size() - 4));
        return written;
    }

    // Each key that `action` wrote, with the text its file holds after the frame. The fixture has no
    // menu, so nothing but the set-up has written them.
    std::vector<std::pair<std::string, std::string>> textsWrittenBy(const std::string& action) {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const std::string& key : keysWrittenBy(action)) {
            std::ifstream file(dataFolder(action) + key);
            texts.emplace_back(key, std::string(std::istreambuf_iterator<char>(file), {}));
        }
        return texts;
    }

    std::string dataFolder(const std::string& action) const { return scratch.path() + "/" + action; }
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

// The first-run gate's key comes last in both, so that it never exists without the others.
TEST_F(SetupOrderTest, FirstRunWritesSeventySevenKeysInOrder) {
    const auto expected = inOrder({all(keys::runTime),
                                   all(keys::bestTime),
                                   all(keys::cityRunTime),
                                   all(keys::cityBestTime),
                                   all(keys::bestStars),
                                   {keys::paintColour, keys::modeCode, keys::graphicsLevel, keys::viewAspect,
                                    keys::storyProgress, keys::selectedCar},
                                   all(keys::mastered),
                                   all(keys::runStars),
                                   {keys::cityRunProgress}});
    ASSERT_EQ(expected.size(), 77u);
    EXPECT_EQ(keysWrittenBy("firstpanel"), expected);
}

TEST_F(SetupOrderTest, SecondSetUpWritesFiftyOneKeysInOrder) {
    const auto expected = inOrder({all(keys::cityRunTime),
                                   all(keys::cityBestTime),
                                   all(keys::bestStars),
                                   all(keys::mastered),
                                   all(keys::runStars),
                                   {keys::cityRunProgress}});
    ASSERT_EQ(expected.size(), 51u);
    EXPECT_EQ(keysWrittenBy("firstpanel2"), expected);
}

// Both set-ups start every key they write at "0", but for the city-run progress and the car.
TEST_F(SetupOrderTest, EachSetUpWritesItsStartingTexts) {
    for (const std::string action : {"firstpanel", "firstpanel2"}) {
        SCOPED_TRACE(action);
        const auto texts = textsWrittenBy(action);
        EXPECT_GE(texts.size(), 51u);
        for (const auto& [key, text] : texts) {
            const char* start = key == keys::cityRunProgress ? "10"
                                : key == keys::selectedCar   ? "PRIDE"
                                                             : "0";
            EXPECT_EQ(text, start) << key;
        }
    }
}

}  // namespace
}  // namespace carsim
