/*
 * Steps small JSON scenes frame by frame to check a mission's countdown and the pause that halts
 * it. Each test fills a TestWorld with scenes, opens one, advances it with frames(count, seconds)
 * and reads back labels, log, store and scene name. A time-up that works shows as a switch to the
 * loading scene. The pause tests run the countdown beside the run-time count, so both can be seen
 * to stop and go on with the engine's speed factor.
 */
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

// `label` is pasted in as raw JSON: the default carries its own quotes, and "null" leaves the
// component without a label.
void addClockScene(TestWorld& world, float timeLeft, const char* label = R"("Clock")") {
    // The target of the time-up switch must exist, or the switch fails and the level stays open.
    world.addScene("loadingtimeup3", R"({"objects": []})");
    world.addScene("level", std::string(R"({"objects": [
        {"name": "Clock", "label": "authored"},
        {"name": "Logic", "components": [
            {"class": "timermission3", "TimeLeft": )") +
                                std::to_string(timeLeft) + R"(, "TimerTxt": )" + label + "}]}]}");
}

// The label after each frame, the scene still the level; the next frame times up.
TEST(MissionClock, CountsDownAndTimesUpAFrameAfterZero) {
    const struct {
        const char* what;
        float timeLeft, delta;
        // Time is taken off first, then shown with one second added: 2.5 - 0.5 = 2.0 gives 00:03,
        // and 0.0 after the fifth frame gives 00:01. In the second case 0.5 - 2.0 = -1.5 is shown
        // as -0.5, which rounds down to -1 in minutes and seconds alike.
        std::vector<const char*> shown;
    } cases[] = {
        // Halves are exact in binary, so the time lands on 0 exactly.
        {"the last second shows as one", 2.5f, 0.5f, {"00:03", "00:02", "00:02", "00:01", "00:01"}},
        {"a time below zero shows unclamped for one frame", 0.5f, 2.0f, {"-01:-01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        addClockScene(world, c.timeLeft);
        world.open("level");
        for (const char* shown : c.shown) {
            world.frames(1, c.delta);
            EXPECT_EQ(world.label("Clock"), shown);
            EXPECT_EQ(world.engine().sceneName(), "level");
        }
        // The log covers the whole run so far, so one check here rules out an early time-up in
        // each frame above.
        EXPECT_FALSE(world.logged("Time is UP!"));
        world.frames(1, c.delta);
        EXPECT_TRUE(world.logged("Time is UP!"));
        EXPECT_EQ(world.engine().sceneName(), "loadingtimeup3");
    }
}

TEST(MissionClock, StandsStillWhileTheGameIsPaused) {
    TestWorld world;
    addClockScene(world, 1.0f);
    world.open("level");
    world.frames(1, 0.25f);
    world.engine().setSpeedFactor(0);
    // Twenty frames of 0.25 would use up 5 seconds, far more than the 0.75 left, if the clock
    // ignored the speed factor.
    world.frames(20, 0.25f);
    EXPECT_EQ(world.label("Clock"), "00:01");
    EXPECT_EQ(world.engine().sceneName(), "level");
    world.engine().setSpeedFactor(1);
    // Three frames bring 0.75 down to 0, and the fourth finds no time left and switches the scene.
    world.frames(4, 0.25f);
    EXPECT_EQ(world.engine().sceneName(), "loadingtimeup3");
}

// With no TimeLeft given, the first tick is already the time-up, so the label is never written.
// The failed switch leaves the component ticking, and the count of one over five frames shows that
// it does not time up again.
TEST(MissionClock, TimesUpOnceOnItsFirstFrameWhenGivenNoTime) {
    TestWorld world;
    world.addScene("stuck", R"({"objects": [
        {"name": "Clock", "label": "authored"},
        {"name": "Logic", "components": [{"class": "timermission4", "TimerTxt": "Clock"}]}]})");
    // No scene "loadingtimeup4" here, so the switch fails and the clock stays in the scene.
    world.open("stuck");
    world.frames(5);
    EXPECT_EQ(std::count(world.log().begin(), world.log().end(), "Time is UP!"), 1);
    EXPECT_TRUE(world.logged("timermission4.onTick failed: unknown scene \"loadingtimeup4\""));
    EXPECT_EQ(world.label("Clock"), "authored");
}

TEST(MissionClock, WithoutALabelStillCountsDownAndTimesUp) {
    TestWorld world;
    addClockScene(world, 0.5f, "null");
    world.open("level");
    // Both ticks fail at the missing label, but only after taking off their 0.25, so 0.5 still
    // reaches 0 and the third frame times up.
    world.frames(2, 0.25f);
    EXPECT_TRUE(world.logged("timermission3.onTick failed: unassigned TimerTxt"));
    world.frames(1, 0.25f);
    EXPECT_EQ(world.engine().sceneName(), "loadingtimeup3");
}

// A paused scene: the clock and the run time of the same mission, and the pause object.
void addPausedLevel(TestWorld& world) {
    world.addScene("paused", R"({"objects": [
        {"name": "Clock", "label": ""}, {"name": "RunTime", "label": ""}, {"name": "TimerUI"},
        {"name": "Logic", "components": [
            {"class": "timermission1", "TimeLeft": 100, "TimerTxt": "Clock"},
            {"class": "missionrecordtimetrigger1", "timerinUI": "TimerUI", "TimerTxt": "RunTime"}]},
        {"name": "PauseMenu", "on": false, "components": [{"class": "pausetime"}]}]})");
    // The run-time component counts only when both its run key and its best key exist.
    for (const char* key : {"/recordmission1.txt", "/recordmissionold1.txt"}) world.store().write(key, "0");
}

TEST(PauseTime, StopsTheCountdownAndTheRunTimeWhileItsObjectIsOn) {
    TestWorld world;
    addPausedLevel(world);
    world.open("paused");
    world.frames(4, 0.25f);
    // 100 - 4 * 0.25 = 99 seconds are left, and the added second makes it 01:40; the run time has
    // no such lead.
    EXPECT_EQ(world.label("Clock"), "01:40");
    EXPECT_EQ(world.label("RunTime"), "00:01");

    world.object("PauseMenu").setOn(true);
    world.frames(1, 0.25f);  // pausetime begins, and pauses after the others have counted this frame
    world.frames(12, 0.25f);
    EXPECT_EQ(world.engine().speedFactor(), 0.0f);
    EXPECT_EQ(world.engine().physicsStep(), 0.0f);
    EXPECT_EQ(world.label("Clock"), "01:39");
    EXPECT_EQ(world.store().read("/recordmission1.txt"), "1.25");

    // A resume while the pause object stays on lasts one frame.
    world.engine().setAudioPaused(true);
    world.call("PauseMenu", "pausetime", "unpause");
    world.frames(1, 0.25f);
    EXPECT_FALSE(world.engine().audioPaused());
    EXPECT_EQ(world.engine().speedFactor(), 0.0f);
    world.engine().setSpeedFactor(1);  // whoever resumes, the pause comes back at the end of the frame
    world.frames(1, 0.25f);
    EXPECT_EQ(world.engine().speedFactor(), 0.0f);
    // Two frames have passed since 1.25 was read, but only one of them added its 0.25.
    EXPECT_EQ(world.store().read("/recordmission1.txt"), "1.5");

    // The object goes off before the resume, since a pause object that is still on would pause
    // again within a frame.
    world.object("PauseMenu").setOn(false);
    world.call("PauseMenu", "pausetime", "unpause");
    world.frames(1, 0.25f);
    EXPECT_EQ(world.engine().speedFactor(), 1.0f);
    EXPECT_FLOAT_EQ(world.engine().physicsStep(), 0.02f);
    world.frames(3, 0.25f);
    // Three of the four frames since 1.5 count: 1.5 + 3 * 0.25 = 2.25.
    EXPECT_EQ(world.store().read("/recordmission1.txt"), "2.25");
}

// The speed and the step are both 0 when this pause begins, so a resume that brought back the
// values it had found would leave the game standing still.
TEST(PauseTime, BegunDuringAnotherPauseResumesWithTheNormalStep) {
    TestWorld world;
    addPausedLevel(world);
    world.open("paused");
    world.engine().setSpeedFactor(0);
    world.engine().setPhysicsStep(0);
    world.object("PauseMenu").setOn(true);
    world.frames(2);
    world.object("PauseMenu").setOn(false);
    world.call("PauseMenu", "pausetime", "unpause");
    world.frames(1);
    EXPECT_EQ(world.engine().speedFactor(), 1.0f);
    EXPECT_FLOAT_EQ(world.engine().physicsStep(), 0.02f);
}

}  // namespace
}  // namespace carsim
