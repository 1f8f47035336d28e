/*
 * Checks the benchmark's timing, the average it computes, the graphics level it derives and the
 * keys and labels it writes, plus the gate that decides whether it is shown. Frame deltas are
 * chosen by the tests, so a run's average can be worked out by hand and placed exactly on a band
 * edge. The result panel starts off, and its turning on is the signal that a run has ended. The
 * average spans the world's whole life, so frames run before the benchmark scene opens count as
 * well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/keys.h"
#include "graphics/benchmark.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// The level label starts as "authored" and the result panel off, so a change to either must come
// from the benchmark.
std::string benchScene(const std::string& className) {
    return R"({"objects": [
        {"name": "UI", "children": [
            {"name": "Level", "label": "authored"}, {"name": "Clock", "label": ""},
            {"name": "Average", "label": ""}, {"name": "Live", "label": ""},
            {"name": "Result", "on": false}]},
        {"name": "Logic", "components": [{"class": ")" +
           className + R"(", "bench": "UI/Level", "TimerTxt": "UI/Clock", "avrageFPS": "UI/Average",
            "fpsTitle": "UI/Live", "panelgraphicselected": "UI/Result"}]}]})";
}

// Runs a whole benchmark at one frame delta, after `instantFrames` frames of no time since the
// program started: the average is then (instant + run frames) / run seconds, exactly when the delta
// is a power of two.
void runAt(TestWorld& world, const std::string& className, float delta, int instantFrames = 0) {
    // An empty scene takes the zero-time frames before the benchmark exists, so they raise the
    // frame count without touching its countdown.
    world.addScene("idle", R"({"objects": []})");
    world.open("idle");
    world.frames(instantFrames, 0.0f);
    world.addScene("bench", benchScene(className));
    world.open("bench");
    // The limit of 5000 frames ends the loop if the panel never turns on; the caller's checks then
    // fail instead of the test hanging.
    for (int i = 0; i < 5000 && !world.object("UI/Result").isOn(); ++i) world.frames(1, delta);
}

TEST(Benchmark, PicksTheLevelOfEachBandEdgeAndWritesItsThreeKeys) {
    // An average exactly on an edge belongs to the lower level. For FPSCOUNTER at 1/32 s, ten
    // seconds are 320 frames: with 180 instant ones that is 500 / 10 = 50, level 3; with 185 it is
    // 50.5, level 4. FPSCOUNTER1 runs seven seconds and has its top edge at 35. The recommended
    // level stops at 3 even when level 4 is chosen.
    const struct {
        const char* benchmark;
        float delta;
        int instantFrames;
        float averageRate;  // what the two give
        const char* level;
        const char* recommended;
        std::string_view name;
    } cases[] = {
        {"FPSCOUNTER", 1.0f / 32, 180, 50.0f, "3", "3", kLevelNames[2]},  // 500 frames in 10 s
        {"FPSCOUNTER", 1.0f / 32, 185, 50.5f, "4", "3", kLevelNames[3]},
        {"FPSCOUNTER", 1.0f / 16, 140, 30.0f, "2", "2", kLevelNames[1]},
        {"FPSCOUNTER", 1.0f / 8, 70, 15.0f, "1", "1", kLevelNames[0]},
        {"FPSCOUNTER1", 1.0f / 16, 98, 30.0f, "3", "3", kLevelNames[2]},  // 210 frames in 7 s
        {"FPSCOUNTER1", 1.0f / 32, 21, 35.0f, "3", "3", kLevelNames[2]},
        {"FPSCOUNTER1", 1.0f / 32, 22, 246.0f / 7, "4", "3", kLevelNames[3]},  // 35.14
        {"FPSCOUNTER1", 1.0f / 8, 49, 15.0f, "1", "1", kLevelNames[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.benchmark) + " at " + std::to_string(c.averageRate));
        TestWorld world;
        runAt(world, c.benchmark, c.delta, c.instantFrames);
        ASSERT_TRUE(world.object("UI/Result").isOn());
        // std::lround takes a half away from zero, so 50.5 is expected as 51.
        EXPECT_EQ(world.label("UI/Average"), "Average FPS:" + std::to_string(std::lround(c.averageRate)));
        EXPECT_EQ(world.store().read(keys::graphicsLevel), c.level);
        EXPECT_EQ(world.store().read(keys::recommendedGraphicsLevel), c.recommended);
        EXPECT_EQ(world.store().read(keys::benchmarkDone), "1");
        EXPECT_EQ(world.label("UI/Level"), c.name);
        EXPECT_TRUE(world.logged("Time is UP!"));
    }
}

TEST(Benchmark, RunsItsLengthOfGameTimeShowingTheCountdownAndTheAverage) {
    TestWorld world;
    world.addScene("bench", benchScene("FPSCOUNTER1"));
    world.open("bench");
    world.frames(1, 0.5f);
    EXPECT_EQ(world.label("UI/Clock"), "00:07");  // 6.5 s left
    // One frame in half a second is a rate of 2, padded to two digits.
    EXPECT_EQ(world.label("UI/Average"), "Average FPS:02");
    world.frames(13, 0.5f);  // 7 s: exactly 0 left shows 00:01
    EXPECT_EQ(world.label("UI/Clock"), "00:01");
    EXPECT_FALSE(world.object("UI/Result").isOn());
    world.frames(1, 0.5f);  // the run is over one frame later
    EXPECT_TRUE(world.object("UI/Result").isOn());
    // At two frames a second the average lies far below the lowest edge.
    EXPECT_EQ(world.label("UI/Level"), kLevelNames[0]);
}

TEST(Benchmark, AveragesOverTheProgramsLifeNotTheRun) {
    TestWorld world;
    world.addScene("slow", R"({"objects": []})");
    world.open("slow");
    // These slow frames pull the average down to 1320 / 50 = 26.4, which is level 2; without them
    // the rate of 128 would mean level 4.
    world.frames(40, 1.0f);                                   // forty seconds at one frame a second
    runAt(world, "FPSCOUNTER", 1.0f / 128);                   // then ten seconds at 128
    EXPECT_EQ(world.store().read(keys::graphicsLevel), "2");  // (40 + 1280) / 50 s; the run alone is 128
    EXPECT_EQ(world.label("UI/Average"), "Average FPS:26");
}

TEST(Benchmark, ASecondRunKeepsTheTopNameOnceReached) {
    TestWorld world;
    // About 510 frames in ten seconds give a rate just above 50, enough for the top level.
    runAt(world, "FPSCOUNTER", 1.0f / 51);
    EXPECT_EQ(world.label("UI/Level"), kLevelNames[3]);
    // The panel must be off again, or the loop below would end before its first frame.
    world.object("UI/Result").setOn(false);
    world.call("Logic", "FPSCOUNTER", "checkgraphics");
    for (int i = 0; i < 2000 && !world.object("UI/Result").isOn(); ++i) world.frames(1, 1.0f / 35);
    EXPECT_EQ(world.store().read(keys::graphicsLevel), "3");  // (510 + 350) / 20 s = 43
    // The stored level drops to 3 while the label keeps the name from the first run, so the two
    // may disagree after a second run.
    EXPECT_EQ(world.label("UI/Level"), kLevelNames[3]);
}

TEST(Benchmark, TheLiveRateRoundsHalvesToEven) {
    // No 32-bit frame delta gives a rate of exactly 59.5, so the rounding step is checked itself.
    EXPECT_EQ(liveRateText(59.5f), "60");
    EXPECT_EQ(liveRateText(58.5f), "58");
    EXPECT_EQ(liveRateText(58.51f), "59");
    // 1 / (1 / 58.5) is 58.5 again in 32 bits, so the engine's frames show the same rule.
    TestWorld world;
    world.addScene("bench", benchScene("FPSCOUNTER"));
    world.open("bench");
    world.frames(13, 1.0f / 58.5f);
    EXPECT_EQ(world.label("UI/Live"), "58");
}

TEST(Benchmark, StandsStillWhileTheGameIsPaused) {
    TestWorld world;
    world.addScene("bench", benchScene("FPSCOUNTER"));
    world.open("bench");
    world.frames(1, 0.5f);
    world.engine().setSpeedFactor(0);
    // These frames would add up to 50 s, five times the whole run, if paused time counted. The
    // clock stays at 9.5 s left, shown as 00:10.
    world.frames(100, 0.5f);
    EXPECT_EQ(world.label("UI/Clock"), "00:10");
    EXPECT_FALSE(world.object("UI/Result").isOn());
}

TEST(BenchmarkGate, ShowsTheBenchmarkOnlyWhileNoLevelIsChosen) {
    // Only the exact text "0" means that no level is chosen; "00" is treated as a choice.
    for (const auto& [level, on] : {std::pair{"0", true}, {"3", false}, {"00", false}}) {
        TestWorld world;
        world.addScene("menu", R"({"objects": [{"name": "Bench", "on": false},
            {"name": "Logic", "components": [{"class": "graphicscheckstarting", "benchmarker": "Bench"}]}]})");
        world.store().write(keys::graphicsLevel, level);
        world.open("menu");
        world.frames(1);
        EXPECT_EQ(world.object("Bench").isOn(), on) << level;
    }
}

}  // namespace
}  // namespace carsim
