#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

std::vector<std::string> lines(const LogLines& log) {
    return {log.begin(), log.end()};
}

TEST(FrameOrder, CreateAtLoadThenBeginThenTickInSceneOrder) {
    TestWorld world;
    world.addScene("order", R"({"objects": [
        {"name": "A", "components": [{"class": "Probe", "Name": "a", "Ticks": true}],
         "children": [{"name": "B", "components": [{"class": "Probe", "Name": "b", "Ticks": true}]}]},
        {"name": "C", "on": false, "components": [{"class": "Probe", "Name": "c"}]}]})");
    world.open("order");
    world.frames(2);
    const std::vector<std::string> expected{"a.onCreate", "b.onCreate", "a.onBegin",  "b.onBegin",
                                            "a.onTick 1", "b.onTick 1", "a.onTick 2", "b.onTick 2"};
    EXPECT_EQ(lines(world.log()), expected);
}

// Every step of one frame leaves a line: begin, input, entries (motion first, then scripted), tick,
// routines; the load started in onBegin takes its first step only in the next frame.
TEST(FrameOrder, StepsRunInTheDocumentedOrder) {
    TestWorld world;
    world.addScene("steps", R"({"objects": [
        {"name": "Logic", "components": [
            {"class": "Probe", "Name": "p", "Ticks": true},
            {"class": "Counter", "Name": "r", "Resumes": 2},
            {"class": "Loader", "Scene": "steps", "Allow": false}]},
        {"name": "Button", "button": ["Logic:Probe.ping"]},
        {"name": "Zone", "trigger": {"size": [2, 2, 2]}, "components": [{"class": "Probe", "Name": "zone"}]},
        {"name": "Car", "tag": "Player", "body": {"size": [1, 1, 1]}},
        {"name": "Van", "tag": "Van", "position": [10, 0, 0], "body": {"size": [1, 1, 1]}}]})");
    world.open("steps");
    world.engine().enter(world.object("Zone"), world.object("Van"));
    world.click("Button");
    world.frames(2);
    const std::vector<std::string> expected{
        "p.onCreate", "r started in frame 0", "zone.onCreate",
        // frame 1
        "p.onBegin", "zone.onBegin", "p.ping", "zone.onZoneEnter Player", "zone.onZoneEnter Van",
        "p.onTick 1", "load 0 waiting in frame 1", "r resumed 1 in frame 1",
        // frame 2
        "p.onTick 2", "load 0 waiting in frame 2", "r resumed 2 in frame 2", "r finished in frame 2"};
    EXPECT_EQ(lines(world.log()), expected);
}

// An object that becomes active gets onCreate at once; it begins and ticks from the next frame.
TEST(FrameOrder, ActivationCreatesAtOnceAndBeginsNextFrame) {
    TestWorld world;
    world.addScene("activate", R"({"objects": [
        {"name": "Logic", "components": [{"class": "Actor", "Target": "Parent"},
                                         {"class": "Probe", "Name": "a", "Ticks": true}]},
        {"name": "Parent", "on": false, "children": [
            {"name": "B", "components": [{"class": "Probe", "Name": "b", "Ticks": true}]},
            {"name": "Off", "on": false, "components": [{"class": "Probe", "Name": "off"}]}]}]})");
    world.open("activate");
    world.frames(1);
    world.call("Logic", "Actor", "turnOn");
    world.frames(2);
    world.object("Parent").setOn(false);  // between frames, as a script's turn does
    world.frames(1);
    world.object("Parent").setOn(true);  // the first time only: no second onCreate
    world.frames(1);
    const std::vector<std::string> expected{
        "a.onCreate", "a.onBegin",  "a.onTick 1",   // frame 1
        "b.onCreate", "a.onTick 2",                 // frame 2: turned on in the input step
        "b.onBegin",  "a.onTick 3", "b.onTick 3",   // frame 3
        "a.onTick 4", "a.onTick 5", "b.onTick 5"};  // frame 4 off, frame 5 on again
    EXPECT_EQ(lines(world.log()), expected);
}

// A begun component ticks in every onTick step that finds its object active: turned off in the input
// step and on again by an earlier onTick, it still ticks in that frame.
TEST(FrameOrder, TickFollowsTheObjectStateAtTheTickStep) {
    TestWorld world;
    world.addScene("flicker", R"({"objects": [
        {"name": "Logic", "components": [{"class": "Actor", "Target": "B", "At": "onTick", "Do": "turnOn"}]},
        {"name": "B", "components": [{"class": "Probe", "Name": "b", "Ticks": true},
                                     {"class": "Actor", "Target": "B"}]},
        {"name": "C", "components": [{"class": "Probe", "Name": "c", "Ticks": true},
                                     {"class": "Actor", "Target": "C"}]}]})");
    world.open("flicker");
    world.frames(1);
    world.call("B", "Actor", "turnOff");
    world.call("C", "Actor", "turnOff");
    world.frames(1);
    EXPECT_TRUE(world.logged("b.onTick 2"));
    EXPECT_FALSE(world.logged("c.onTick 2"));
}

TEST(FrameOrder, LastSwitchOfAFrameWinsAndTakesEffectAfterEveryHandler) {
    TestWorld world;
    world.addScene("from", R"({"objects": [
        {"name": "Logic", "components": [
            {"class": "Actor", "Scene": "first", "At": "onTick", "Do": "switchScene"},
            {"class": "Actor", "Scene": "second", "At": "onTick", "Do": "switchScene"},
            {"class": "Probe", "Name": "late", "Ticks": true}]}]})");
    world.addScene("first",
                   R"({"objects": [{"name": "F", "components": [{"class": "Probe", "Name": "f"}]}]})");
    world.addScene("second",
                   R"({"objects": [{"name": "S", "components": [{"class": "Probe", "Name": "s"}]}]})");
    world.open("from");
    world.frames(1);
    EXPECT_EQ(world.engine().sceneName(), "second");
    EXPECT_TRUE(world.logged("late.onTick 1"));
    EXPECT_FALSE(world.logged("f.onCreate"));
    EXPECT_EQ(world.log().back(), "s.onCreate");
}

}  // namespace
}  // namespace carsim
