// The missions as the game's own scenes wire them: every story level and every game of the city plays
// to its win, water-loss and time-up scenes and keeps its own bests.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

struct Game {
    std::string title;
    std::string scene;
    std::optional<std::string> code;  // the mode code that sets the game up in the city
    std::string root;                 // the path of the object that holds the game's stars and zones
    std::string goal;
    int mission;
    bool cityRun;
    std::string win;
};

std::vector<Game> games() {
    std::vector<Game> list;
    for (int n = 1; n <= 8; ++n) {
        const std::string number = std::to_string(n);
        list.push_back({"mission " + number, "mission" + number, std::nullopt, "",
                        n == 1 ? "FinishLine" : "Goal", n, false, "loadingmissionwin" + number});
    }
    for (int n = 9; n <= 10; ++n) {
        const std::string number = std::to_string(n);
        list.push_back({"mission " + number, "city-final", std::to_string(n - 1),
                        "Mission" + number + "Stuff/", "Goal", n, false, "loadingmissionwin" + number});
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string number = std::to_string(n);
        list.push_back({"city run " + number, "city-final", std::to_string(n + 10),
                        "Mission" + number + "CityStuff/", "Goal", n, true, "loadingmissionwincity"});
    }
    return list;
}

// What the first-run set-up leaves for the missions, and the game's mode code; then a frame in which
// the city sets the game up and one in which its components begin.
void start(TestWorld& world, const Game& game) {
    for (const keys::Family* family : {&keys::runTime, &keys::bestTime, &keys::cityRunTime,
                                       &keys::cityBestTime, &keys::runStars, &keys::bestStars})
        for (std::string_view key : *family) world.store().write(key, "0");
    world.store().write(keys::modeCode, game.code.value_or("0"));
    world.open(game.scene);
    world.frames(2, 0.5f);
    if (game.scene == "mission1") {  // the finish line goes up as the start line is passed
        world.engine().enter(world.object("StartLine"), world.object("Car"));
        world.frames(1, 0.5f);
    }
}

void enter(TestWorld& world, const std::string& zone) {
    world.engine().enter(world.object(zone), world.object("Car"));
}

TEST(MissionContent, EachGameWinsAtItsGoalKeepingItsOwnBestTimeAndStars) {
    for (const Game& game : games()) {
        SCOPED_TRACE(game.title);
        TestWorld world(true);
        start(world, game);
        enter(world, game.root + "Stars/Star1");
        world.frames(2, 0.5f);
        const size_t i = static_cast<size_t>(game.mission - 1);
        const keys::Family& runTimes = game.cityRun ? keys::cityRunTime : keys::runTime;
        const keys::Family& bestTimes = game.cityRun ? keys::cityBestTime : keys::bestTime;
        const std::string runTime = world.store().read(runTimes[i]);  // made at the last tick before the goal
        enter(world, game.root + game.goal);
        world.frames(1, 0.5f);
        EXPECT_EQ(world.engine().sceneName(), game.win);
        EXPECT_EQ(world.store().read(bestTimes[i]), runTime);
        for (size_t k = 0; k < 10; ++k) {
            const bool own = k == i;
            EXPECT_EQ(world.store().read(bestTimes[k]) != "0", own) << bestTimes[k];
            // A city run keeps no star record: the best star counts are the story missions'.
            EXPECT_EQ(world.store().read(keys::bestStars[k]), own && !game.cityRun ? "1" : "0") << k + 1;
        }
    }
}

// `zone` empty: the clock runs out.
struct Loss {
    std::string zone;
    std::string target;
};

TEST(MissionContent, EachGameIsLostInItsWaterAndWhenItsClockRunsOutKeepingNoBest) {
    for (const Game& game : games()) {
        const std::string number = std::to_string(game.mission);
        std::vector<Loss> losses = {{game.root + "Water", "loadingmissionab" + number},
                                    {"", "loadingtimeup" + number}};
        if (game.scene == "mission1") losses.push_back({"Lake", "mission1abloss"});
        if (game.scene == "mission2") losses.push_back({"Missile", "mission2losemoshak"});
        for (const Loss& loss : losses) {
            SCOPED_TRACE(game.title + (loss.zone.empty() ? " time-up" : " in " + loss.zone));
            TestWorld world(true);
            start(world, game);
            enter(world, game.root + "Stars/Star1");
            world.frames(1, 0.5f);
            if (loss.zone.empty()) {
                // Longer than any clock, with the physics held still: nothing but the clock can end the
                // run (mission 2's missile would hit a car that stands this long).
                world.engine().setPhysicsStep(0);
                world.frames(1, 120.0f);
            } else {
                enter(world, loss.zone);
            }
            world.frames(1, 0.5f);
            EXPECT_EQ(world.engine().sceneName(), loss.target);
            // Nothing is kept but the run's last star count, until the next run of the mission.
            const size_t i = static_cast<size_t>(game.mission - 1);
            EXPECT_EQ(world.store().read(game.cityRun ? keys::cityBestTime[i] : keys::bestTime[i]), "0");
            EXPECT_EQ(world.store().read(keys::bestStars[i]), "0");
            EXPECT_EQ(world.store().read(keys::runStars[i]), "1");
        }
    }
}

}  // namespace
}  // namespace carsim
