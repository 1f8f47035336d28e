/*
 * Builds a small win screen for one mission, fills the store with records and star counts for ten
 * missions, opens the scene, runs one frame and compares what the screen shows. The keys are
 * written before the scene is opened, and every case starts from a new world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

using nlohmann::json;

// The mission number is part of the component's class, so mission 7 uses "wonrun7". "--" and the
// switched-off part mark a screen nothing has written to.
void addWinScreen(TestWorld& world, int mission) {
    world.addScene(
        "won",
        json{{"objects",
              {{{"name", "Time"}, {"label", "--"}},
               {{"name", "Part"}, {"on", false}},
               {{"name", "Run"},
                {"components",
                 {{{"class", "wonrun" + std::to_string(mission)}, {"time", "Time"}, {"part", "Part"}}}}}}}}
            .dump());
}

// The run's time from the mission's own run key, and its part only while its best count is exactly
// "100"; a missing key leaves the authored screen as it is.
TEST(WonRun, ShowsTheRunsTimeAndThePartOnlyOnceTheMissionIsMastered) {
    struct Case {
        int mission;
        const char* run;
        const char* stars;
        const char* time;
        bool part;
    };
    // "100.0" equals 100 as a number but not as text, so mission 10 keeps its part off.
    for (const Case& c : {Case{1, "31.6", "100", "00:31", true}, Case{7, "75", "99", "01:15", false},
                          Case{10, "12", "100.0", "00:12", false}, Case{3, nullptr, "100", "--", false}}) {
        SCOPED_TRACE(c.mission);
        TestWorld world;
        const std::string n = std::to_string(c.mission);
        // Every mission first gets 99 and "0", so reading a neighbour's record would show 01:39
        // and not the expected time.
        for (int other = 1; other <= 10; ++other) {
            world.store().write("/recordmission" + std::to_string(other) + ".txt", "99");
            world.store().write("/starcollectionofmissionold" + std::to_string(other) + ".txt", "0");
        }
        if (c.run)
            world.store().write("/recordmission" + n + ".txt", c.run);
        else
            world.store().remove("/recordmission" + n + ".txt");
        world.store().write("/starcollectionofmissionold" + n + ".txt", c.stars);
        addWinScreen(world, c.mission);
        world.open("won");
        world.frames(1);
        EXPECT_EQ(world.label("Time"), c.time);
        EXPECT_EQ(world.object("Part").isOn(), c.part);
    }
}

}  // namespace
}  // namespace carsim
