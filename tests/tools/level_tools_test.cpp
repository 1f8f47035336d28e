// The level designer's tools: a level tried by both drivers against its clock, and its pictures.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/game_registry.h"
#include "tests/support/scratch_folder.h"
#include "tools/commands.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(CARSIM_SOURCE_DIR) / "content";

Registry gameRegistry() {
    Registry registry;
    registerGame(registry);
    return registry;
}

// The content with one text of a scene replaced: a level changed as a designer would.
fs::path changedContent(const ScratchFolder& folder, const std::string& scene, const std::string& from,
                        const std::string& to) {
    const fs::path content = fs::path(folder.path()) / "content";
    fs::copy(kContent, content, fs::copy_options::recursive);
    const fs::path file = content / "scenes" / (scene + ".json");
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const std::string changed = std::regex_replace(text.str(), std::regex(from), to);
    EXPECT_NE(changed, text.str()) << from << " is not in " << file;
    std::ofstream(file) << changed;
    return content;
}

TEST(TryLevel, MissionThreeIsWonByBothDriversWithTheirTimesAgainstTheClock) {
    std::ostringstream out;
    EXPECT_EQ(tryLevel(gameRegistry(), kContent, "mission3", out), 0);
    const std::string told = out.str();
    EXPECT_NE(
        told.find("  autopilot: won in 37.2 s of the 55.0 s clock (0.68 of it; the clock is 1.48 times the "
                  "drive); stars 100 of 100\n"),
        std::string::npos)
        << told;
    EXPECT_NE(told.find("  keys     : won in "), std::string::npos) << told;
    EXPECT_NE(told.find("carsim try mission3: won by both drivers\n"), std::string::npos) << told;
}

// Missions 9 and 10 have no scene of their own: they are entered through the city as the menu's
// buttons enter them, and their own course, stars and clock are driven, not the free city's.
TEST(TryLevel, TheMissionsInsideTheCityAreEnteredThroughItAndWon) {
    const struct {
        const char *game, *autopilot;
    } cases[] = {
        {"mission9",
         "won in 58.8 s of the 90.0 s clock (0.65 of it; the clock is 1.53 times the drive); "
         "stars 100 of 100\n"},
        {"mission10",
         "won in 73.0 s of the 110.0 s clock (0.66 of it; the clock is 1.51 times the drive); "
         "stars 100 of 100\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(tryLevel(gameRegistry(), kContent, c.game, out), 0) << out.str();
        EXPECT_NE(out.str().find(std::string("  autopilot: ") + c.autopilot), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(std::string("carsim try ") + c.game + ": won by both drivers\n"),
                  std::string::npos);
    }
    std::ostringstream out;
    EXPECT_THROW(tryLevel(gameRegistry(), kContent, "mission11", out), std::runtime_error);
}

// A clock too short for the road: neither driver wins, the stars they picked up are told, and the
// trial fails.
TEST(TryLevel, ALevelMadeUnwinnableFails) {
    const ScratchFolder folder;
    const fs::path content = changedContent(folder, "mission3", R"("TimeLeft": 55)", R"("TimeLeft": 30)");
    std::ostringstream out;
    EXPECT_EQ(tryLevel(gameRegistry(), content, "mission3", out), 1);
    const std::string told = out.str();
    EXPECT_NE(told.find("  autopilot: lost: the time ran out; stars "), std::string::npos) << told;
    EXPECT_NE(told.find("carsim try mission3: not won by every driver\n"), std::string::npos) << told;
}

// A clock the keys driver beats with less than a fifth to spare is won, but the designer is told.
TEST(TryLevel, AClockWithLittleToSpareDrawsTheWarning) {
    const ScratchFolder folder;
    const fs::path content = changedContent(folder, "mission3", R"("TimeLeft": 55)", R"("TimeLeft": 50)");
    std::ostringstream out;
    EXPECT_EQ(tryLevel(gameRegistry(), content, "mission3", out), 0);
    EXPECT_NE(
        out.str().find("  warning: a person's margin is thin: driving as a person at the keys, took 0.85 "
                       "of the clock (more than 0.80)"),
        std::string::npos)
        << out.str();
}

// A new player drives slower than the keys driver: every story mission and every city run leaves
// them a fifth of its clock to spare.
class EveryLevel : public testing::TestWithParam<const char*> {};

TEST_P(EveryLevel, TheKeysDriverWinsWithAFifthOfTheClockToSpare) {
    std::ostringstream out;
    tryLevel(gameRegistry(), kContent, GetParam(), out);
    std::smatch keys;
    const std::string told = out.str();
    ASSERT_TRUE(std::regex_search(told, keys,
                                  std::regex(R"(keys     : won in ([0-9.]+) s of the ([0-9.]+) s clock)")))
        << told;
    EXPECT_LE(std::stod(keys[1]), 0.8 * std::stod(keys[2])) << told;
}

INSTANTIATE_TEST_SUITE_P(StoryAndCityRuns, EveryLevel,
                         testing::Values("mission1", "mission2", "mission3", "mission4", "mission5",
                                         "mission6", "mission7", "mission8", "mission9", "mission10",
                                         "mission1retry", "mission2retry", "mission3retry", "mission4retry",
                                         "mission5retry", "mission6retry", "mission7retry", "mission8retry",
                                         "mission9retry", "mission10retry"));

// How many pixels of the picture are near the colour (each channel within 40 of 255 × its part).
int pixelsNear(SDL_Surface& picture, Vec3 colour) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ABGR8888, 0);
    int count = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const auto* p = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch + x * 4;
            const float wanted[3] = {colour.x, colour.y, colour.z};
            bool near = true;
            for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - wanted[c] * 255) < 40;
            count += near ? 1 : 0;
        }
    SDL_FreeSurface(rgba);
    return count;
}

// The plan of mission 3 shows its stars, its goal and its car in their marks' colours, at the size asked.
TEST(Shot, ThePlanOfALevelShowsItsStarsGoalAndCar) {
    const ScratchFolder folder;
    ShotOptions shot;
    shot.scene = "mission3";
    shot.file = fs::path(folder.path()) / "plan.png";
    shot.size = {640, 360};
    shot.map = true;
    std::ostringstream out;
    ASSERT_EQ(shootScene(gameRegistry(), kContent, shot, out), 0);
    SDL_Surface* picture = IMG_Load(shot.file.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 360);
    EXPECT_GT(pixelsNear(*picture, {1, 0.85f, 0.1f}), 100);   // a hundred stars
    EXPECT_GT(pixelsNear(*picture, {0.1f, 0.8f, 0.2f}), 10);  // the goal
    EXPECT_GT(pixelsNear(*picture, {0.9f, 0.1f, 0.1f}), 4);   // the car
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace carsim
