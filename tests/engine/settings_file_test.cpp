// The game's settings and the player's own settings file over them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/settings_file.h"
#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

constexpr const char* kGameSettings = R"({"firstScene": "loadingmenu", "pageofgame": "https://carsim.example",
    "commentonapp": "myket://comment?id=[ir.example.carsim]"})";

class SettingsFiles : public ::testing::Test {
protected:
    fs::path content() const { return fs::path(folder_.path()) / "content"; }
    fs::path player() const { return fs::path(folder_.path()) / "settings.json"; }
    void write(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    ScratchFolder folder_;
};

// A player's link may go elsewhere on the web or the store, never to another kind of link; a refused
// setting is named and the game's own stays, while the others are taken.
TEST_F(SettingsFiles, ThePlayersLinksOpenOnlyWebPagesAndTheStore) {
    write(content() / "settings.json", kGameSettings);
    write(player(), R"({"pageofgame": "file:///etc/passwd", "commentonapp": "myket://comment?id=[other]",
        "firstScene": "firstmenu", "privacy": 3})");
    Settings settings = loadSettings(content());
    std::ostringstream report;
    mergePlayerSettings(settings, player(), report);
    EXPECT_EQ(settings.at("pageofgame"), "https://carsim.example");
    EXPECT_EQ(settings.at("commentonapp"), "myket://comment?id=[other]");
    EXPECT_EQ(settings.at("firstScene"), "firstmenu");
    EXPECT_FALSE(settings.contains("privacy"));
    EXPECT_EQ(report.str(), player().string() +
                                ": pageofgame: refused: \"file:///etc/passwd\" is not an http, https or "
                                "myket link\n" +
                                player().string() + ": privacy: refused: must be a text\n");
}

template <typename Load>
std::string errorOf(Load load) {
    try {
        load();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "read";
}

// Whatever is wrong with a settings file as a whole, the game's or the player's, the error names it.
TEST_F(SettingsFiles, AFaultOfTheWholeFileNamesIt) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"pageofgame": 1e400})", ": pageofgame: the number 1e400 is out of range"},
        {R"({"pageofgame": "https://a.example", "pageofgame": "https://b.example"})",
         ": pageofgame: the key appears twice"},
        {R"({"pageofgame": "https://a.example")", ": not valid JSON: "},
        {R"(["https://a.example"])", ": must hold an object of texts"},
    };
    for (const auto& c : cases) {
        write(content() / "settings.json", c.text);
        write(player(), c.text);
        EXPECT_THAT(errorOf([&] { loadSettings(content()); }),
                    StartsWith((content() / "settings.json").string() + c.message));
        Settings settings;
        std::ostringstream report;
        EXPECT_THAT(errorOf([&] { mergePlayerSettings(settings, player(), report); }),
                    StartsWith(player().string() + c.message));
    }
}

}  // namespace
}  // namespace carsim
