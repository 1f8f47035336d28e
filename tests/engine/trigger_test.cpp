#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

std::vector<std::string> lines(const LogLines& log) {
    return {log.begin(), log.end()};
}

struct BoxCase {
    const char* what;
    const char* parent;  // keys of the zone's parent object
    const char* zone;    // keys of the zone object
    const char* car;     // keys of the body's object
    bool enters;
};
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.what;
}

class TriggerOverlap : public ::testing::TestWithParam<BoxCase> {};

// Boxes are centred on their objects and turn with them; faces that only touch do not overlap.
TEST_P(TriggerOverlap, EntersOnlyWhenTheBoxesShareVolume) {
    const BoxCase& c = GetParam();
    TestWorld world;
    world.addScene("boxes", std::string(R"({"objects": [
        {"name": "Parent", )") + c.parent +
                                R"("children": [
            {"name": "Zone", )" +
                                c.zone + R"(, "components": [{"class": "Probe", "Name": "zone"}]}]},
        {"name": "Car", "tag": "Player", )" +
                                c.car + "}]}");
    world.open("boxes");
    world.frames(1);
    EXPECT_EQ(world.logged("zone.onZoneEnter Player"), c.enters);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TriggerOverlap,
    ::testing::Values(
        BoxCase{"overlapping", "", R"("trigger": {"size": [2, 2, 2]})",
                R"("position": [1.4, 0, 0], "body": {"size": [1, 1, 1]})", true},
        BoxCase{"touching faces", "", R"("trigger": {"size": [2, 2, 2]})",
                R"("position": [1.5, 0, 0], "body": {"size": [1, 1, 1]})", false},
        BoxCase{"touching faces of turned boxes", "",
                R"("rotation": [0, 90, 0], "trigger": {"size": [2, 2, 2]})",
                R"("position": [0, 0, 1.5], "rotation": [90, 0, 0], "body": {"size": [1, 1, 1]})", false},
        BoxCase{"apart", "", R"("trigger": {"size": [2, 2, 2]})",
                R"("position": [0, -1.6, 0], "body": {"size": [1, 1, 1]})", false},
        BoxCase{"a turned zone misses a corner its unturned box would hold", "",
                R"("rotation": [0, 45, 0], "trigger": {"size": [2, 2, 2]})",
                R"("position": [1.3, 0, 1.3], "body": {"size": [0.5, 0.5, 0.5]})", false},
        BoxCase{"a turned zone reaches where its unturned box would not", "",
                R"("rotation": [0, 90, 0], "trigger": {"size": [10, 1, 1]})",
                R"("position": [0, 0, 4], "body": {"size": [1, 1, 1]})", true},
        BoxCase{"only an edge-to-edge axis separates", "", R"("trigger": {"size": [2, 2, 2]})",
                R"("position": [-2.5, -2.25, 0.5], "rotation": [45, 45, 0], "body": {"size": [2, 2, 2]})",
                false},
        BoxCase{"a turned parent carries the zone", R"("rotation": [0, 90, 0], )",
                R"("position": [0, 0, 5], "trigger": {"size": [1, 1, 1]})",
                R"("position": [5, 0, 0], "body": {"size": [1, 1, 1]})", true},
        BoxCase{"a turned parent carries the zone away", R"("rotation": [0, 90, 0], )",
                R"("position": [0, 0, 5], "trigger": {"size": [1, 1, 1]})",
                R"("position": [0, 0, 5], "body": {"size": [1, 1, 1]})", false}));

class TriggerTest : public ::testing::Test {
protected:
    // Zone A and zone B at the origin, the car overlapping A at load, the van far away; an Actor
    // per object that moves or turns it.
    void SetUp() override {
        world.addScene("zones", R"({"objects": [
            {"name": "A", "trigger": {"size": [2, 2, 2]}, "components": [{"class": "Probe", "Name": "a"},
                {"class": "Actor", "Target": "A"}]},
            {"name": "B", "trigger": {"size": [2, 2, 2]}, "components": [{"class": "Probe", "Name": "b"},
                {"class": "Actor", "Target": "B"}]},
            {"name": "Car", "tag": "Player", "body": {"size": [1, 1, 1]},
             "components": [{"class": "Actor", "Target": "Car", "Position": [20, 0, 0]}]},
            {"name": "Van", "tag": "Van", "position": [0, 10, 0], "body": {"size": [1, 1, 1]},
             "components": [{"class": "Actor", "Target": "Van", "Number": 0}]}]})");
        world.open("zones");
    }
    std::vector<std::string> entries() const { return world.linesContaining("onZoneEnter"); }

    TestWorld world;
};

// An entry is an overlap now that was not one at the end of the previous physics stage.
TEST_F(TriggerTest, EntersOnceAtLoadAndAgainAfterLeavingOrBeingOff) {
    world.frames(3);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.onZoneEnter Player", "b.onZoneEnter Player"}));
    world.call("Car", "Actor", "move");  // out of both
    world.frames(1);
    world.object("Car").setWorldPosition({0, 0, 0});  // back in
    world.frames(1);
    world.object("Car").setOn(false);
    world.frames(1);
    world.object("Car").setOn(true);  // turned on in overlap
    world.frames(1);
    world.object("B").setOn(false);
    world.frames(1);
    world.object("B").setOn(true);
    world.frames(1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "b.onZoneEnter Player"}));
}

// Motion entries come first, in the triggers' scene order, then the scripted ones in their order.
TEST_F(TriggerTest, MotionEntriesInSceneOrderThenScriptedOnes) {
    world.frames(1);
    world.object("Car").setWorldPosition({20, 0, 0});
    world.frames(1);
    world.engine().enter(world.object("B"), world.object("Van"));
    world.engine().enter(world.object("A"), world.object("Van"));
    world.object("Car").setWorldPosition({0, 0, 0});
    world.frames(1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "b.onZoneEnter Van", "a.onZoneEnter Van"}));
}

// A scripted entry is nothing when the trigger's or the body's object is off at the physics stage.
TEST_F(TriggerTest, OffObjectsTakeNoPartInScriptedEntries) {
    world.frames(1);
    world.engine().enter(world.object("A"), world.object("Van"));
    world.engine().enter(world.object("B"), world.object("Van"));
    world.call("A", "Actor", "turnOff");
    world.frames(1);
    world.engine().enter(world.object("B"), world.object("Van"));
    world.call("Van", "Actor", "turnOff");
    world.frames(1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "b.onZoneEnter Van"}));
}

struct StopCase {
    const char* action;  // the Actor action that stops physics with Number 0
};
class PhysicsStopped : public TriggerTest, public ::testing::WithParamInterface<StopCase> {};

// While the speed factor or the physics step is 0 the physics stage is skipped, even when a handler
// stopped it earlier in the frame: neither the body that moved into overlap nor the scripted entry
// enters until the first frame in which physics runs again.
TEST_P(PhysicsStopped, EntriesWaitForTheFirstStageThatRuns) {
    world.frames(1);
    world.call("Car", "Actor", "move");  // out of both zones
    world.frames(1);
    world.call("Van", "Actor", GetParam().action);
    world.engine().enter(world.object("A"), world.object("Van"));
    world.object("Car").setWorldPosition({0, 0, 0});
    world.frames(2);
    EXPECT_EQ(entries().size(), 2u);
    world.engine().setSpeedFactor(1);
    world.engine().setPhysicsStep(0.02f);
    world.frames(1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "a.onZoneEnter Player", "b.onZoneEnter Player",
                                                   "a.onZoneEnter Van"}));
}

INSTANTIATE_TEST_SUITE_P(Stops, PhysicsStopped, ::testing::Values(StopCase{"setSpeed"}, StopCase{"setStep"}));

// A trigger turned on in the input step gets onCreate at once and its entries in the same frame's
// physics stage, before its onBegin in the next frame.
TEST(Trigger, EntriesReachComponentsThatHaveNotBegun) {
    TestWorld world;
    world.addScene("late", R"({"objects": [
        {"name": "Logic", "components": [{"class": "Actor", "Target": "Zone"}]},
        {"name": "Zone", "on": false, "trigger": {"size": [2, 2, 2]},
         "components": [{"class": "Probe", "Name": "zone"}]},
        {"name": "Car", "tag": "Player", "body": {"size": [1, 1, 1]}}]})");
    world.open("late");
    world.frames(1);
    world.call("Logic", "Actor", "turnOn");
    world.frames(2);
    EXPECT_EQ(lines(world.log()),
              (std::vector<std::string>{"zone.onCreate", "zone.onZoneEnter Player", "zone.onBegin"}));
}

// A zone goes where its parent takes it: moved, turned, or turned off and on again while the scene
// runs, after its world position was asked for (and so kept).
TEST(Trigger, AZoneFollowsItsParentWhileTheSceneRuns) {
    TestWorld world;
    world.addScene("carried", R"({"objects": [
        {"name": "Holder", "position": [0, 0, -20], "children": [
            {"name": "Zone", "position": [0, 0, 5], "trigger": {"size": [2, 2, 2]},
             "components": [{"class": "Probe", "Name": "zone"}]}]},
        {"name": "Car", "tag": "Player", "position": [5, 0, 0], "body": {"size": [1, 1, 1]}}]})");
    world.open("carried");
    Node& holder = world.object("Holder");
    const auto zoneAt = [&](Vec3 expected) {
        const Vec3 at = world.object("Holder/Zone").worldPosition();
        EXPECT_NEAR(at.x, expected.x, 1e-5f);
        EXPECT_NEAR(at.y, expected.y, 1e-5f);
        EXPECT_NEAR(at.z, expected.z, 1e-5f);
    };
    world.frames(1);
    zoneAt({0, 0, -15});
    holder.setWorldPosition({0, 0, 0});
    world.frames(1);
    zoneAt({0, 0, 5});
    EXPECT_TRUE(world.linesContaining("onZoneEnter").empty());
    holder.rotate({0, 90, 0});  // carries the zone round to the car
    world.frames(1);
    zoneAt({5, 0, 0});
    holder.setOn(false);
    world.frames(1);
    holder.setOn(true);
    world.frames(1);
    EXPECT_EQ(world.linesContaining("onZoneEnter"),
              (std::vector<std::string>{"zone.onZoneEnter Player", "zone.onZoneEnter Player"}));
}

}  // namespace
}  // namespace carsim
