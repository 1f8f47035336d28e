// carsim check goes through every NAME.json entry of the content's scenes and names each that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene_loader.h"
#include "tests/support/scratch_folder.h"
#include "tools/commands.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;

// Broken settings, entries that are no scene file and a file the JSON reader refuses, between two good
// scenes: each is named and the check goes on; nothing waits on the pipe.
TEST(Check, NamesEveryEntryThatIsNoSceneAndGoesOn) {
    const ScratchFolder folder;
    std::ofstream(fs::path(folder.path()) / "settings.json") << R"({"pageofgame": 1e400})";
    const fs::path scenes = fs::path(folder.path()) / "scenes";
    fs::create_directories(scenes / "b-folder.json");
    std::ofstream(scenes / "a-good.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(scenes / "c-huge.json") << R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})";
    fs::create_symlink("nowhere.json", scenes / "d-dangling.json");
    fs::create_symlink("e-loop.json", scenes / "e-loop.json");
    ASSERT_EQ(::mkfifo((scenes / "f-pipe.json").c_str(), 0600), 0);
    std::ofstream(scenes / "g-good.json") << R"({"objects": []})";

    std::ostringstream out;
    EXPECT_EQ(checkContent(Registry(), folder.path(), out), 1);
    const std::string s = scenes.string() + "/";
    EXPECT_EQ(out.str(), folder.path() + "/settings.json: pageofgame: the number 1e400 is out of range\n" +
                             s + "b-folder.json: is a folder, not a file\n" + s +
                             "c-huge.json:1:41: object \"A\": position: the number 1e400 is out of range\n" +
                             s + "d-dangling.json: cannot be opened: No such file or directory\n" + s +
                             "e-loop.json: cannot be opened: Too many levels of symbolic links\n" + s +
                             "f-pipe.json: is not a regular file\n"
                             "carsim check: 2 of 7 scenes load\n");

    // Scenes by name are only the files among them.
    const SceneLibrary library({scenes});
    EXPECT_EQ(library.names(), (std::vector<std::string>{"a-good", "c-huge", "g-good"}));
    for (const char* stray : {"b-folder", "d-dangling", "e-loop", "f-pipe"})
        EXPECT_FALSE(library.find(stray));
}

}  // namespace
}  // namespace carsim
