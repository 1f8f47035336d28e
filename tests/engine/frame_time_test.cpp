#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

constexpr const char* kClockScene = R"({"objects": [
    {"name": "Logic", "components": [{"class": "Actor", "Number": 0.5}]}]})";

// Ten frames of 0.1 s: a 32-bit sum would read 1.0000001; the 64-bit sum reads back as 1.
TEST(FrameTime, TimeSinceStartIsA64BitSumOfTheRealDeltas) {
    TestWorld world;
    world.addScene("clock", kClockScene);
    world.open("clock");
    world.frames(10, 0.1f);
    EXPECT_EQ(world.engine().timeSinceStart(), 1.0f);
    EXPECT_EQ(world.engine().frameCount(), 10);
    EXPECT_EQ(world.engine().realFrameDelta(), 0.1f);
}

// The speed factor that a handler sets in frame 2 scales the frame delta from frame 3 on.
TEST(FrameTime, FrameDeltaUsesTheSpeedFactorAtTheFrameStart) {
    TestWorld world;
    world.addScene("clock", kClockScene);
    world.open("clock");
    world.frames(1, 0.1f);
    EXPECT_EQ(world.engine().frameDelta(), 0.1f);
    world.call("Logic", "Actor", "setSpeed");
    world.frames(1, 0.1f);
    EXPECT_EQ(world.engine().speedFactor(), 0.5f);
    EXPECT_EQ(world.engine().frameDelta(), 0.1f);
    world.frames(1, 0.1f);
    EXPECT_EQ(world.engine().frameDelta(), 0.1f * 0.5f);
    EXPECT_EQ(world.engine().realFrameDelta(), 0.1f);
}

// Time and frames count from the program's start, across scene switches; a restart starts them again.
TEST(FrameTime, CountsFromTheProgramStartNotTheScene) {
    TestWorld world;
    world.addScene("clock", kClockScene);
    world.frames(2, 0.25f);  // frames run with no scene open still count
    world.open("clock");
    world.frames(1, 0.25f);
    world.call("Logic", "Actor", "showTime");
    world.frames(1, 0.25f);
    EXPECT_TRUE(world.logged("time 0.25 0.25 1 4"));
    world.restart();
    world.open("clock");
    world.call("Logic", "Actor", "showTime");
    world.frames(1, 0.25f);
    EXPECT_TRUE(world.logged("time 0.25 0.25 0.25 1"));
}

}  // namespace
}  // namespace carsim
