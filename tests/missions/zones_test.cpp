/*
 * Puts bodies into trigger zones and checks what one entry sets off: a change of scene, a swap of
 * start and finish line, or a win together with its records. Each test adds small scenes to a
 * TestWorld, opens one, reports the entry to the engine and runs frames. An entry only asks for a
 * new scene, and the switch waits for the end of the frame. Further entries and the other
 * components of the same zone therefore still run in the old scene, which the tests on several
 * entries and on component order depend on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

using nlohmann::json;

struct ZoneCase {
    std::string zoneClass;
    std::string target;
};

TEST(Zones, AnyBodyEnteringAZoneLeadsToItsScene) {
    // These classes have no common rule that leads from class to scene, so each pair is written
    // out. The loop below adds the two families that do follow one, such as "triggerab4" to
    // "loadingmissionab4".
    std::vector<ZoneCase> cases = {
        {"citymissionwin1", "loadingmissionwincity"}, {"loadingmissionwincity", "loadingmissionwincity"},
        {"mission1abloss", "mission1abloss"},         {"moshakhitmission2", "mission2losemoshak"},
        {"trigerfromshahr1", "loadingmission1"},
    };
    for (int mission = 1; mission <= 10; ++mission) {
        const std::string n = std::to_string(mission);
        cases.push_back({"missionwin" + n, "loadingmissionwin" + n});
        cases.push_back({"triggerab" + n, "loadingmissionab" + n});
    }
    TestWorld world;
    for (const ZoneCase& c : cases) {
        world.addScene(c.target, R"({"objects": []})");
        // One world serves all the cases, so "zone" is added again with the next class before each
        // open. The body is a crate without the "Player" tag, since these zones react to any body.
        world.addScene(
            "zone", json{{"objects",
                          {{{"name", "Zone"},
                            {"trigger", {{"size", {4, 4, 4}}}},
                            {"components", {{{"class", c.zoneClass}}}}},
                           {{"name", "Crate"}, {"position", {30, 0, 0}}, {"body", {{"size", {1, 1, 1}}}}}}}}
                        .dump());
        world.open("zone");
        world.frames(1);
        world.engine().enter(world.object("Zone"), world.object("Crate"));
        world.frames(1);
        EXPECT_EQ(world.engine().sceneName(), c.target) << c.zoneClass;
    }
}

TEST(Zones, SeveralEntriesInOneFrameLeadToOneChangeOfScene) {
    TestWorld world;
    // The probe logs "win.onCreate" when it is created, so the number of those lines tells how
    // often this scene was loaded.
    world.addScene("loadingmissionwin6",
                   R"({"objects": [{"name": "Probe", "components": [{"class": "Probe", "Name": "win"}]}]})");
    world.addScene("zone", R"({"objects": [
        {"name": "Goal", "trigger": {"size": [4, 4, 4]}, "components": [{"class": "missionwin6"}]},
        {"name": "Front", "position": [30, 0, 0], "body": {"size": [1, 1, 1]}},
        {"name": "Back", "position": [40, 0, 0], "body": {"size": [1, 1, 1]}}]})");
    world.open("zone");
    world.engine().enter(world.object("Goal"), world.object("Front"));
    world.engine().enter(world.object("Goal"), world.object("Back"));
    // One frame would be enough for the switch. The other two give a second load the time to show
    // up in the log.
    world.frames(3);
    EXPECT_EQ(world.engine().sceneName(), "loadingmissionwin6");
    EXPECT_EQ(std::count(world.log().begin(), world.log().end(), "win.onCreate"), 1);
}

TEST(Zones, TheMissionOneTimeUpLossForwardsAsItsSceneBegins) {
    TestWorld world;
    world.addScene("missionlosstimeup1", R"({"objects": []})");
    // There is no zone and no body here: the component asks for the scene by itself, and one frame
    // is enough.
    world.addScene("forward",
                   R"({"objects": [{"name": "Logic", "components": [{"class": "missionlosstimeup1"}]}]})");
    world.open("forward");
    world.frames(1);
    EXPECT_EQ(world.engine().sceneName(), "missionlosstimeup1");
}

// Both arguments are pasted into the scene as raw JSON, so an object's name must bring its own
// quotes, while null leaves the field unassigned.
void addStartLine(TestWorld& world, const std::string& finish, const std::string& start) {
    world.addScene("line", R"({"objects": [
        {"name": "Finish", "on": false}, {"name": "Start"},
        {"name": "Car", "tag": "Player", "position": [30, 0, 0], "body": {"size": [1, 1, 1]}},
        {"name": "Gate", "trigger": {"size": [4, 4, 4]}, "components": [
            {"class": "starttriggermission1", "finishline": )" +
                               finish + R"(, "startline": )" + start + "}]}]}");
    world.open("line");
    world.engine().enter(world.object("Gate"), world.object("Car"));
    world.frames(1);
}

TEST(StartLine, PassingItPutsUpTheFinishLineFirst) {
    {
        TestWorld world;
        addStartLine(world, R"("Finish")", R"("Start")");
        EXPECT_TRUE(world.object("Finish").isOn());
        EXPECT_FALSE(world.object("Start").isOn());
    }
    {
        TestWorld world;
        // With no finish line the entry fails before it touches the start line, which stays on.
        // This proves the order of the two steps.
        addStartLine(world, "null", R"("Start")");
        EXPECT_TRUE(world.object("Start").isOn());
        EXPECT_TRUE(world.logged("starttriggermission1.onZoneEnter failed: unassigned finishline"));
    }
    {
        TestWorld world;
        // The finish line is already up by the time the unassigned start line matters, so it stays
        // up.
        addStartLine(world, R"("Finish")", "null");
        EXPECT_TRUE(world.object("Finish").isOn());
        EXPECT_TRUE(world.object("Start").isOn());
    }
}

// The goal zone of mission 3 in a given order of its three components. Whatever the order, the one
// entry wins the mission and keeps both bests, since the switch waits for the end of the frame.
void playToTheGoal(const std::vector<std::string>& order) {
    TestWorld world;
    world.addScene("loadingmissionwin3", R"({"objects": []})");
    json goal = json::array();
    for (const std::string& name : order) goal.push_back({{"class", name}});
    // Only the record component needs labels, so its position is looked up in the order and the
    // two fields are merged into it. The order must contain that name, or the index points past
    // the last component.
    goal[std::find(order.begin(), order.end(), "missionrecordtimetrigger3") - order.begin()].update(
        {{"timerinUI", "RunTime"}, {"TimerTxt", "RunTime"}});
    world.addScene("goal",
                   json{{"objects",
                         {{{"name", "RunTime"}, {"label", ""}},
                          {{"name", "Goal"}, {"trigger", {{"size", {4, 4, 4}}}}, {"components", goal}},
                          {{"name", "Car"},
                           {"tag", "Player"},
                           {"position", {30, 0, 0}},
                           {"body", {{"size", {1, 1, 1}}}}}}}}
                       .dump());
    // A best time of "0" stands for no record yet: the run's 1.5 replaces it although 1.5 is the
    // larger number.
    for (const char* key : {"/recordmission3.txt", "/recordmissionold3.txt"}) world.store().write(key, "0");
    world.store().write("/starcollectionofmission3.txt", "7");
    world.store().write("/starcollectionofmissionold3.txt", "5");
    world.open("goal");
    // Three frames of half a second bring the run time to 1.5. The entry then comes before the
    // next frame's tick, so the time kept is 1.5 and not 2.
    world.frames(3, 0.5f);
    world.engine().enter(world.object("Goal"), world.object("Car"));
    world.frames(1, 0.5f);
    EXPECT_EQ(world.engine().sceneName(), "loadingmissionwin3");
    EXPECT_EQ(world.store().read("/recordmissionold3.txt"), "1.5");
    EXPECT_EQ(world.store().read("/starcollectionofmissionold3.txt"), "7");
}

TEST(GoalZone, OneEntryWinsAndKeepsTheBestTimeAndStarsInAnyOrder) {
    std::vector<std::string> order = {"missionrecordtimetrigger3", "missionwin3", "missionwinstars3"};
    // next_permutation stops after the last order in sorting sequence, so only a sorted start
    // visits all six. The do loop plays that first order as well.
    std::sort(order.begin(), order.end());
    do {
        SCOPED_TRACE(order[0] + ", " + order[1] + ", " + order[2]);
        playToTheGoal(order);
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace carsim
