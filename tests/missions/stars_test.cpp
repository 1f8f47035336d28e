/*
 * Plays small star levels in a TestWorld: scenes are built as JSON, a body is put into a zone by
 * hand, frames run, and the store, labels, on/off states and log are checked. A count starts with
 * a star's pick-up, which shares the Counter object with the run display. The display's tick shows
 * the count and copies it to the mission's run key, and the goal's keeper carries the run key over
 * to the best key. These steps take place at different moments of a frame, so the order of store
 * writes, open, enter and frames matters in each test. The menu tests only read the best keys.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogue/keys.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

using nlohmann::json;

struct StarClasses {
    int mission;
    std::string pickup, runDisplay, keeper;
};

// The pick-up and run display carry a digit one less than their mission; mission 1's carry none.
std::vector<StarClasses> starClasses() {
    // Mission 1 is listed by hand because its first two names have no digit. The loop gives
    // mission 3, for example, "rotationofstar2", "starearning2" and "missionwinstars3". The list
    // stays in mission order, so index i holds mission i + 1, which the tests rely on when they
    // pick one level.
    std::vector<StarClasses> classes = {{1, "rotationofstar", "starearning", "missionwinstars1"}};
    for (int mission = 2; mission <= 10; ++mission) {
        const std::string digit = std::to_string(mission - 1);
        classes.push_back({mission, "rotationofstar" + digit, "starearning" + digit,
                           "missionwinstars" + std::to_string(mission)});
    }
    return classes;
}

// The zone names itself as its starobjcet, so a pick-up turns off the whole star, zone included.
json star(const std::string& name, const std::string& pickup) {
    return {{"name", name},
            {"trigger", {{"size", {1, 1, 1}}}},
            {"components",
             {{{"class", pickup},
               {"starobjcet", name},
               {"soundofcoin", "Coin"},
               {"collectingstarnumbering", "Counter"}}}}};
}

// A level of one mission: the counter, three stars, the run display and the goal zone's keeper.
void addStarLevel(TestWorld& world, const StarClasses& c) {
    // The braces are counted: nlohmann turns a list of string-led pairs into an object, so the
    // extra pair around a component makes "components" an array holding one object. The HUD and
    // the coin start off, so that a test can see them being turned on. The car stands 30 units
    // along x, and the entries come from enter().
    json objects = {
        {{"name", "Counter"}, {"components", {{{"class", "collectingstarnumbering"}}}}},
        {{"name", "Coin"}, {"on", false}},
        {{"name", "HUD"}, {"on", false}, {"children", {{{"name", "Stars"}, {"label", ""}}}}},
        {{"name", "Display"},
         {"components",
          {{{"class", c.runDisplay},
            {"starcounter", "HUD/Stars"},
            {"startext", "HUD"},
            {"collectingstarnumbering", "Counter"}}}}},
        star("Star1", c.pickup),
        star("Star2", c.pickup),
        star("Star3", c.pickup),
        {{"name", "Goal"}, {"trigger", {{"size", {4, 4, 4}}}}, {"components", {{{"class", c.keeper}}}}},
        {{"name", "Car"}, {"tag", "Player"}, {"position", {30, 0, 0}}, {"body", {{"size", {1, 1, 1}}}}}};
    world.addScene("level", json{{"objects", objects}}.dump());
}

// Seeds both families, because the run display and the menu fail on a missing key instead of
// taking it as 0.
void setAllStarKeys(TestWorld& world, const std::string& text) {
    for (const keys::Family* family : {&keys::runStars, &keys::bestStars})
        for (std::string_view key : *family) world.store().write(key, text);
}

// Reports the entry to the engine directly, without moving the car, so a test decides between
// which two frames it happens.
void enter(TestWorld& world, std::string_view zone) {
    world.engine().enter(world.object(zone), world.object("Car"));
}

TEST(Stars, PickUpsRaiseTheRunCountShownAndMirroredNextTick) {
    TestWorld world;
    setAllStarKeys(world, "0");
    // Index 2 is mission 3, hence "starearning2" in the level but "mission3" in the key.
    addStarLevel(world, starClasses()[2]);
    world.store().write("/starcollectionofmission3.txt", "20");  // the last run's count
    world.open("level");
    world.frames(1);
    // The display's first tick replaces the 20 of the last run with the new run's 0, so an old
    // count cannot be kept as this run's.
    EXPECT_EQ(world.store().read("/starcollectionofmission3.txt"), "0");
    EXPECT_TRUE(world.object("HUD").isOn());

    enter(world, "Star1");
    enter(world, "Star2");
    // Both entries come before this one frame, so its tick must already see 2, in the label as
    // well as in the run key.
    world.frames(1);
    EXPECT_FALSE(world.object("Star1").isOn());
    EXPECT_FALSE(world.object("Star2").isOn());
    EXPECT_TRUE(world.object("Star3").isOn());
    EXPECT_TRUE(world.object("Coin").isOn());
    EXPECT_EQ(world.label("HUD/Stars"), "2");
    EXPECT_EQ(world.store().read("/starcollectionofmission3.txt"), "2");
    EXPECT_TRUE(world.logged("2"));
}

TEST(Stars, EachMissionsClassesCountAndKeepItsOwnStars) {
    for (const StarClasses& c : starClasses()) {
        SCOPED_TRACE(c.pickup);
        TestWorld world;
        setAllStarKeys(world, "0");
        addStarLevel(world, c);
        world.open("level");
        enter(world, "Star1");
        // The keeper works with the values it read on its ticks, not with the store at the moment
        // of entry. The 1 therefore needs frames to get from the display to the run key and on to
        // the keeper before the car reaches the goal.
        world.frames(2);
        enter(world, "Goal");
        world.frames(1);
        for (size_t i = 0; i < 10; ++i) {
            // The index is one less than the mission: for mission 3 only i = 2 expects "1".
            // Expecting "0" everywhere else catches a class that is wired to another mission's
            // key.
            const std::string expected = static_cast<int>(i) + 1 == c.mission ? "1" : "0";
            EXPECT_EQ(world.store().read(keys::runStars[i]), expected);
            EXPECT_EQ(world.store().read(keys::bestStars[i]), expected);
        }
    }
}

struct KeepCase {
    std::string best, run, bestAfter;
};

TEST(Stars, TheGoalKeepsTheLargerCountComparedAsNumbers) {
    // Compared as text, "9" would beat both "15" and "12", so the second and third cases tell
    // numbers from text. In the last case the two are equal as numbers, yet the stored "12.0"
    // becomes "12": a tie still writes the best.
    const std::vector<KeepCase> cases = {
        {"0", "0", "0"}, {"15", "9", "15"}, {"9", "12", "12"}, {"12", "12", "12"}, {"12.0", "12", "12"},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE("best " + c.best + ", run " + c.run);
        TestWorld world;
        // There is no run display in this scene, since its tick would overwrite the run key the
        // case has just set.
        world.addScene("goal", R"({"objects": [
            {"name": "Goal", "trigger": {"size": [4, 4, 4]}, "components": [{"class": "missionwinstars6"}]},
            {"name": "Car", "position": [30, 0, 0], "body": {"size": [1, 1, 1]}}]})");
        world.store().write("/starcollectionofmissionold6.txt", c.best);
        world.store().write("/starcollectionofmission6.txt", c.run);
        world.open("goal");
        // Gives the keeper a tick to read both keys before the entry.
        world.frames(1);
        enter(world, "Goal");
        world.frames(1);
        EXPECT_EQ(world.store().read("/starcollectionofmissionold6.txt"), c.bestAfter);
    }
}

TEST(Stars, AGoalReachedBeforeTheKeeperReadItsKeysKeepsNothing) {
    TestWorld world;
    setAllStarKeys(world, "0");
    addStarLevel(world, starClasses()[0]);
    world.store().write("/starcollectionofmissionold1.txt", "4");
    // 9 is larger than 4, so a keeper that had read its keys would have changed the best. Here its
    // texts are still empty at the entry, turning them into a number fails, and the 4 stays.
    world.store().write("/starcollectionofmission1.txt", "9");
    world.open("level");
    enter(world, "Goal");  // in the first frame's physics, before any tick
    world.frames(1);
    EXPECT_EQ(world.store().read("/starcollectionofmissionold1.txt"), "4");
    EXPECT_TRUE(world.logged("missionwinstars1.onZoneEnter failed: not a number \"\""));
}

// The star's visible part is a child of the zone here, so turning it off leaves the zone in play.
TEST(Stars, AnyBodyCountsAStarAgainWhileItsZoneStaysOn) {
    TestWorld world;
    setAllStarKeys(world, "0");
    // The crate has no "Player" tag, so the count does not depend on which body enters. The
    // classes end in 7 and so belong to mission 8.
    world.addScene("level", R"({"objects": [
        {"name": "Counter", "components": [{"class": "collectingstarnumbering"}]},
        {"name": "Coin", "on": false}, {"name": "Stars", "label": ""},
        {"name": "Display", "components": [{"class": "starearning7", "starcounter": "Stars",
            "startext": "Stars", "collectingstarnumbering": "Counter"}]},
        {"name": "Star", "trigger": {"size": [1, 1, 1]}, "children": [{"name": "Look"}],
         "components": [{"class": "rotationofstar7", "starobjcet": "Star/Look", "soundofcoin": "Coin",
             "collectingstarnumbering": "Counter"}]},
        {"name": "Crate", "position": [30, 0, 0], "body": {"size": [1, 1, 1]}}]})");
    world.open("level");
    // The first entry turns off only Star/Look. The zone on the parent stays on, so the second and
    // third entries count too and one star yields 3.
    for (int entry = 0; entry < 3; ++entry) {
        world.engine().enter(world.object("Star"), world.object("Crate"));
        world.frames(1);
    }
    EXPECT_FALSE(world.object("Star/Look").isOn());
    EXPECT_EQ(world.store().read("/starcollectionofmission8.txt"), "3");
}

// The run display only rewrites its run key: with the key missing it writes and shows nothing.
TEST(Stars, TheRunDisplayNeverCreatesItsRunKey) {
    // No keys are seeded here. The display's tick fails at the missing run key and so reaches
    // neither the write, nor the label, nor the turning on of the HUD.
    TestWorld world;
    addStarLevel(world, starClasses()[4]);
    world.open("level");
    enter(world, "Star1");
    world.frames(2);
    EXPECT_FALSE(world.store().exists("/starcollectionofmission5.txt"));
    EXPECT_FALSE(world.object("HUD").isOn());
    EXPECT_EQ(world.label("HUD/Stars"), "");
    EXPECT_TRUE(world.logged("starearning4.onTick failed: missing key /starcollectionofmission5.txt"));
}

TEST(Stars, AStarSpinsAboutItsOwnVerticalAxis) {
    TestWorld world;
    world.addScene("spin", R"({"objects": [{"name": "Star", "rotation": [0, 10, 0],
        "components": [{"class": "rotationofstar4", "_rotationSpeed": 90}]}]})");
    world.open("spin");
    world.frames(1);  // the first tick comes with the begin, so it spins in it
    world.frames(1, 0.5f);
    const Vec3 euler = world.object("Star").localEuler();
    EXPECT_NEAR(euler.x, 0, 1e-3);
    // The angle starts at 10 and turns at 90 degrees a second: the default frame of 1/60 s adds
    // 1.5 and the half-second frame adds 45, which makes 56.5.
    EXPECT_NEAR(euler.y, 10 + 1.5 + 45, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
}

// The menu's ten star counts, each showing "old" before its first update.
void addMenuStars(TestWorld& world) {
    json objects = json::array();
    json display = {{"class", "starscunterofmissionsfirstmenu"}};
    for (int mission = 1; mission <= 10; ++mission) {
        const std::string name = "starcounter" + std::to_string(mission);
        objects.push_back({{"name", name}, {"label", "old"}});
        // The component's field and the object it points to share one name, so a single string
        // wires both.
        display[name] = name;
    }
    objects.push_back({{"name", "Logic"}, {"components", {display}}});
    world.addScene("menu", json{{"objects", objects}}.dump());
}

TEST(MenuStars, ShowTheTenBestsAsStored) {
    TestWorld world;
    setAllStarKeys(world, "0");
    world.store().write("/starcollectionofmissionold2.txt", "37");
    world.store().write("/starcollectionofmissionold10.txt", "100");
    addMenuStars(world);
    world.open("menu");
    world.frames(2);
    EXPECT_EQ(world.label("starcounter1"), "0");
    EXPECT_EQ(world.label("starcounter2"), "37");
    EXPECT_EQ(world.label("starcounter10"), "100");
    // The first frame logs the mission-2 best it has not read yet; later frames the one read before.
    ASSERT_GE(world.log().size(), 2u);
    EXPECT_EQ(world.log()[0], "");
    EXPECT_EQ(world.log()[1], "37");
}

TEST(MenuStars, AMissingBestStopsTheDisplayBeforeAnyLabel) {
    TestWorld world;
    // Index 5 is mission 6, the only best left out.
    for (int i = 0; i < 10; ++i)
        if (i != 5) world.store().write(keys::bestStars[i], "7");
    addMenuStars(world);
    world.open("menu");
    world.frames(1);
    // Mission 1's best is stored, and still its label is untouched: the failure at mission 6 comes
    // before the first label is set. The results board behaves differently and fills its labels up
    // to the gap.
    EXPECT_EQ(world.label("starcounter1"), "old");
    EXPECT_TRUE(world.logged(
        "starscunterofmissionsfirstmenu.onTick failed: missing key /starcollectionofmissionold6.txt"));
}

}  // namespace
}  // namespace carsim
