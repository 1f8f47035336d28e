#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

std::string exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// What the Loader's tick logs: the progress as the previous frame's load step left it.
std::string tick(float progress, int frame, bool done = false) {
    return "load " + exact(progress) + (done ? " done" : " waiting") + " in frame " + std::to_string(frame);
}

class SceneLoadTest : public ::testing::Test {
protected:
    void open(bool allow, int steps = 3) {
        world.engine().setLoadSteps(steps);
        world.addScene("loading", std::string(R"({"objects": [{"name": "Logic", "components": [
            {"class": "Loader", "Scene": "target", "Allow": )") +
                                      (allow ? "true" : "false") + "}]}]}");
        world.addScene(
            "target",
            R"({"objects": [{"name": "T", "components": [{"class": "Probe", "Name": "target"}]}]})");
        world.open("loading");
    }
    std::vector<std::string> log() const { return {world.log().begin(), world.log().end()}; }

    TestWorld world;
};

// Started in onBegin of frame 1, the first step is in frame 2; after k steps the progress is 0.9 × k / 3
// computed in 64 bits (0.3 and 0.6 as floats, where 32-bit arithmetic gives the float below each).
// Allowed all along, it is at 0.9 after frame 4's step, completes in frame 5's and switches after it.
TEST_F(SceneLoadTest, RisesInStepsAndSwitchesAtTheEndOfTheFrameAfterReachingTheHold) {
    open(true);
    world.frames(5);
    const std::vector<std::string> expected{tick(0, 1),    tick(0, 2),    tick(0.3f, 3),
                                            tick(0.6f, 4), tick(0.9f, 5), "target.onCreate"};
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(world.engine().sceneName(), "target");
}

// Held at 0.9 until allowed: allowed in frame 8's input step, it completes in frame 9's load step.
TEST_F(SceneLoadTest, HoldsAtTheFloatNearestNineTenthsUntilAllowed) {
    open(false);
    world.frames(7);
    EXPECT_EQ(world.log().back(), tick(0.9f, 7));
    world.call("Logic", "Loader", "allow");
    world.frames(1);
    EXPECT_EQ(world.engine().sceneName(), "loading");
    world.frames(1);
    EXPECT_EQ(world.engine().sceneName(), "target");
    EXPECT_EQ(world.log().end()[-2], tick(0.9f, 9));
}

// Allowing and forbidding again before the next step leaves it waiting.
TEST_F(SceneLoadTest, ForbiddenAgainItKeepsWaiting) {
    open(false);
    world.frames(5);
    world.call("Logic", "Loader", "allow");
    world.call("Logic", "Loader", "forbid");
    world.frames(5);
    EXPECT_EQ(world.engine().sceneName(), "loading");
    EXPECT_EQ(world.log().back(), tick(0.9f, 10));
}

TEST_F(SceneLoadTest, LoadStepsSetTheNumberOfStepsToTheHold) {
    open(true, 7);
    world.frames(8);
    EXPECT_EQ(world.engine().sceneName(), "loading");
    world.frames(1);
    EXPECT_EQ(world.engine().sceneName(), "target");
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(world.logged(tick(static_cast<float>(0.9 * k / 7), k + 2))) << k;
}

}  // namespace
}  // namespace carsim
