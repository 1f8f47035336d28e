/*
 * Checks the components that prepare a city scene: the one that maps a stored mode code to a group
 * of objects, the one that picks a random spawn point and the one that opens a gate for the
 * player. The city is generated with each object off and each field named like its object, so
 * whatever is on after a frame was turned on by the set-up. The mode code is read once as the
 * scene begins, so a test has to store it before running the first frame. Failures show up as log
 * lines naming the component, the step and the cause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

using nlohmann::json;

// Every object that cityvariants may turn on, named as its field; the city has them all off.
const std::vector<std::string> kCityObjects = {"mission9stuff",
                                               "cityformission9timer",
                                               "cityformission9info",
                                               "mission10stuff",
                                               "cityformission10timer",
                                               "cityformission10info",
                                               "citystuff",
                                               "mission1citystuff",
                                               "mission2citystuff",
                                               "mission3citystuff",
                                               "mission4citystuff",
                                               "mission5citystuff",
                                               "mission6citystuff",
                                               "mission7citystuff",
                                               "mission8citystuff",
                                               "mission9citystuff",
                                               "mission10citystuff",
                                               "citymissiontimer1",
                                               "citymissiontimer2",
                                               "citymissiontimer3",
                                               "citymissiontimer4",
                                               "citymissiontimer5",
                                               "citymissiontimer6",
                                               "citymissiontimer7",
                                               "citymissiontimer8",
                                               "citymissiontimer9",
                                               "citymissiontimer10",
                                               "singleplayerstuff",
                                               "splitscreen"};

// Builds the scene from kCityObjects alone, so a new object needs only an entry there to get both
// its scene object and its field.
void addCity(TestWorld& world) {
    json objects = json::array();
    // The json library turns a list of pairs that each start with a string into an object, so the
    // double braces give one entry and not an array.
    json setup = {{"class", "cityvariants"}};
    for (const std::string& name : kCityObjects) {
        objects.push_back({{"name", name}, {"on", false}});
        setup[name] = name;
    }
    // The braces around setup make it a one-element array, the form in which a scene lists its
    // components.
    objects.push_back({{"name", "Logic"}, {"components", {setup}}});
    world.addScene("city", json{{"objects", objects}}.dump());
}

// Looks only at the names in kCityObjects; an object missing from that list would go unnoticed
// here.
std::set<std::string> objectsOn(TestWorld& world) {
    std::set<std::string> on;
    for (const std::string& name : kCityObjects)
        if (world.object(name).isOn()) on.insert(name);
    return on;
}

// An empty set means that nothing is turned on, which is also how the city is authored.
struct CodeCase {
    std::string code;
    std::set<std::string> on;
};

TEST(CityVariants, EachModeCodeSetsUpItsGameOnly) {
    // Codes 8 and 9 start missions 9 and 10 with their own objects, apart from the city versions
    // under codes 19 and 20. Numbers next to a valid code, such as 10, 21, 23 and 34, set up
    // nothing. Code 33 is the one game here without singleplayerstuff. Text must match exactly:
    // "13 " and "13.0" are not 13.
    std::vector<CodeCase> cases = {
        {"0", {}},
        {"1", {}},
        {"5", {}},
        {"7", {}},
        {"8", {"mission9stuff", "cityformission9timer", "cityformission9info", "singleplayerstuff"}},
        {"9", {"mission10stuff", "cityformission10timer", "cityformission10info", "singleplayerstuff"}},
        {"10", {}},
        {"21", {}},
        {"22", {"citystuff", "singleplayerstuff"}},
        {"23", {}},
        {"33", {"splitscreen"}},
        {"34", {}},
        {"", {}},
        {"13 ", {}},
        {"8\n", {}},
        {"13.0", {}},
    };
    // Codes 11 to 20 are missions 1 to 10. Mission 3 is code 13 and turns on mission3citystuff,
    // citymissiontimer3 and singleplayerstuff.
    for (int mission = 1; mission <= 10; ++mission)
        cases.push_back({std::to_string(mission + 10),
                         {"mission" + std::to_string(mission) + "citystuff",
                          "citymissiontimer" + std::to_string(mission), "singleplayerstuff"}});

    // One world serves all cases. That works because opening the city again brings its objects
    // back to their authored off state; otherwise the objects of code 8 would still be on when
    // code 9 is checked.
    TestWorld world;
    addCity(world);
    for (const CodeCase& c : cases) {
        world.store().write("/stuff.txt", c.code);
        world.open("city");
        world.frames(1);
        EXPECT_EQ(objectsOn(world), c.on) << "mode code \"" << c.code << "\"";
    }
}

TEST(CityVariants, ReadsTheCodeOnceAndLogsItEveryFrame) {
    TestWorld world;
    addCity(world);
    world.store().write("/stuff.txt", "22");
    world.open("city");
    world.frames(1);
    // Changed after the first frame, so the set-up is over and the new code must have no effect on
    // the objects.
    world.store().write("/stuff.txt", "33");
    world.frames(2);
    EXPECT_FALSE(world.object("splitscreen").isOn());
    // One entry for each of the three frames, still with the old code, so the log repeats the
    // value read at the start and not the stored one.
    EXPECT_EQ(std::count(world.log().begin(), world.log().end(), "22"), 3);
}

TEST(CityVariants, WithoutAModeCodeLiftsThePauseAndSetsUpNothing) {
    TestWorld world;
    addCity(world);
    world.open("city");
    // Paused after opening, so the first frame has to lift the pause. It does so although the same
    // onBegin then fails on the missing key, which means the pause is lifted before the key is
    // read.
    world.engine().setSpeedFactor(0);
    world.frames(1);
    EXPECT_EQ(world.engine().speedFactor(), 1.0f);
    EXPECT_TRUE(objectsOn(world).empty());
    EXPECT_TRUE(world.logged("cityvariants.onBegin failed: missing key /stuff.txt"));
}

// The set-up turns its objects on one by one, so an unassigned one stops it with the earlier ones on.
TEST(CityVariants, AnUnassignedObjectStopsTheSetUpThere) {
    TestWorld world;
    json objects = json::array();
    json setup = {{"class", "cityvariants"}};
    // The field cityformission9info is left out on purpose. It comes third in the set-up for code
    // 8, before singleplayerstuff, so the first two objects go on and the last stays off.
    for (const char* name : {"mission9stuff", "cityformission9timer", "singleplayerstuff"}) {
        objects.push_back({{"name", name}, {"on", false}});
        setup[name] = name;
    }
    objects.push_back({{"name", "Logic"}, {"components", {setup}}});
    world.addScene("city", json{{"objects", objects}}.dump());
    world.store().write("/stuff.txt", "8");
    world.open("city");
    world.frames(1);
    EXPECT_TRUE(world.object("mission9stuff").isOn());
    EXPECT_TRUE(world.object("cityformission9timer").isOn());
    EXPECT_FALSE(world.object("singleplayerstuff").isOn());
    EXPECT_TRUE(world.logged("cityvariants.onBegin failed: unassigned cityformission9info"));
}

TEST(RandomSpawn, TurnsOnOneOfFourSpawnPointsAboutEquallyOften) {
    TestWorld world;
    // Two points start on, so the choice must also turn the others off.
    world.addScene("spawn", R"({"objects": [
        {"name": "P1"}, {"name": "P2", "on": false}, {"name": "P3"}, {"name": "P4", "on": false},
        {"name": "Logic", "components": [{"class": "RANDOMSPAWN",
            "spawnpoint1": "P1", "spawnpoint2": "P2", "spawnpoint3": "P3", "spawnpoint4": "P4"}]}]})");
    const std::vector<std::string> points = {"P1", "P2", "P3", "P4"};
    std::map<std::string, int> chosen;
    const int starts = 4000;
    for (int seed = 0; seed < starts; ++seed) {
        // The seed is set before opening, so each start makes its own repeatable choice and a
        // failure can be reproduced from the seed in its message.
        world.engine().setSeed(static_cast<std::uint32_t>(seed));
        world.open("spawn");
        world.frames(1);
        // Counts the points that are on, as a tally of choices alone would not reveal a start with
        // two points on or none.
        int on = 0;
        for (const std::string& point : points)
            if (world.object(point).isOn()) {
                ++on;
                ++chosen[point];
            }
        ASSERT_EQ(on, 1) << "seed " << seed;
    }
    // A quarter each, within about five standard deviations (27 starts each).
    for (const std::string& point : points) EXPECT_NEAR(chosen[point], starts / 4, 140) << point;
}

TEST(Starter, TurnsItsObjectOnOnlyForThePlayer) {
    TestWorld world;
    world.addScene("start", R"({"objects": [
        {"name": "Gate", "on": false},
        {"name": "Zone", "trigger": {"size": [1, 1, 1]},
         "components": [{"class": "starter", "start": "Gate"}]},
        {"name": "Car", "tag": "Player", "position": [50, 0, 0], "body": {"size": [1, 1, 1]}},
        {"name": "Truck", "tag": "Untagged", "position": [90, 0, 0], "body": {"size": [1, 1, 1]}}]})");
    world.open("start");
    // The truck goes first while the gate is still off. After the car has opened it, a wrong
    // reaction to the truck could not be seen. Both have a body, so the tag is what tells them
    // apart.
    world.engine().enter(world.object("Zone"), world.object("Truck"));
    world.frames(1);
    EXPECT_FALSE(world.object("Gate").isOn());
    world.engine().enter(world.object("Zone"), world.object("Car"));
    world.frames(1);
    EXPECT_TRUE(world.object("Gate").isOn());
}

}  // namespace
}  // namespace carsim
