#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

std::vector<std::string> lines(const LogLines& log) {
    return {log.begin(), log.end()};
}

std::string counterScene(std::string_view fields) {
    return R"({"objects": [{"name": "Logic", "components": [{"class": "Counter", "Name": "r", )" +
           std::string(fields) + "}]}]}";
}

struct StartCase {
    const char* startIn;
    int startedFrame;  // the frame whose handler starts it (0: at the scene's load)
};

class RoutineStart : public ::testing::TestWithParam<StartCase> {};

// A routine runs at once up to its first wait, then is resumed once a frame from the next frame on:
// one started in onTick is not resumed in the routine step of the same frame.
TEST_P(RoutineStart, FirstResumeIsInTheFrameAfterTheStart) {
    const StartCase& c = GetParam();
    TestWorld world;
    world.addScene("count", counterScene(R"("Resumes": 2, "StartIn": ")" + std::string(c.startIn) + "\""));
    world.open("count");
    world.frames(c.startedFrame + 2);
    const std::string started = std::to_string(c.startedFrame);
    const std::string next = std::to_string(c.startedFrame + 1), after = std::to_string(c.startedFrame + 2);
    const std::vector<std::string> expected{"r started in frame " + started, "r resumed 1 in frame " + next,
                                            "r resumed 2 in frame " + after, "r finished in frame " + after};
    EXPECT_EQ(lines(world.log()), expected);
}

INSTANTIATE_TEST_SUITE_P(Handlers, RoutineStart,
                         ::testing::Values(StartCase{"onCreate", 0}, StartCase{"onBegin", 1},
                                           StartCase{"onTick", 1}));

// A routine started from inside another's resume waits for the next frame, and the outer one goes on.
TEST(Routine, OneStartedDuringAResumeIsFirstResumedNextFrame) {
    TestWorld world;
    world.addScene("count", counterScene(R"("Resumes": 3, "Spawn": true)"));
    world.open("count");
    world.frames(4);
    const std::vector<std::string> expected{"r started in frame 0",    "r resumed 1 in frame 1",
                                            "r+ started in frame 1",   "r resumed 2 in frame 2",
                                            "r+ resumed 1 in frame 2", "r resumed 3 in frame 3",
                                            "r finished in frame 3",   "r+ resumed 2 in frame 3",
                                            "r+ resumed 3 in frame 4", "r+ finished in frame 4"};
    EXPECT_EQ(lines(world.log()), expected);
}

TEST(Routine, AFailureEndsItAndIsLogged) {
    TestWorld world;
    world.addScene("count", counterScene(R"("Resumes": 3, "FailAt": 1)"));
    world.open("count");
    world.frames(3);
    const std::vector<std::string> expected{"r started in frame 0", "r resumed 1 in frame 1",
                                            "Counter.routine failed: missing key /counter-missing.txt"};
    EXPECT_EQ(lines(world.log()), expected);
}

// A routine waits while its object is off and ends with its scene.
TEST(Routine, WaitsWhileItsObjectIsOffAndEndsWithItsScene) {
    TestWorld world;
    world.addScene("count", counterScene(R"("Resumes": 5)"));
    world.open("count");
    world.frames(1);
    world.object("Logic").setOn(false);
    world.frames(2);
    world.object("Logic").setOn(true);
    world.frames(1);
    world.open("count");  // the new scene's routine starts afresh; the old one is gone
    world.frames(1);
    const std::vector<std::string> expected{"r started in frame 0", "r resumed 1 in frame 1",
                                            "r resumed 2 in frame 4", "r started in frame 4",
                                            "r resumed 1 in frame 5"};
    EXPECT_EQ(lines(world.log()), expected);
}

}  // namespace
}  // namespace carsim
