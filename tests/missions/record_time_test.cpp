/*
 * Checks the count of a mission's run time, the best time kept at the goal, and the menu displays
 * that show the bests. A record component adds each frame's game time, shows it and writes it to
 * its run key; when the car enters the goal zone, the run is compared with the stored best and may
 * replace it. The tests work through the store: they write the keys first, run frames, enter the
 * goal by hand and read the keys back. The displays take the same best keys and turn the seconds
 * into minutes and seconds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogue/keys.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

using nlohmann::json;

// A level with one record-time component on its goal zone; `start` is the run time it starts from.
void addRecordLevel(TestWorld& world, const std::string& recordClass, float start = 0) {
    // The time display starts off, so a test can see the component switch it on. The car is placed
    // 30 units out and the zone is 4 wide, so the goal is reached only when a test calls enter.
    world.addScene(
        "level",
        json{{"objects",
              {{{"name", "TimerUI"}, {"on", false}, {"children", {{{"name", "Time"}, {"label", ""}}}}},
               {{"name", "Goal"},
                {"trigger", {{"size", {4, 4, 4}}}},
                {"components",
                 {{{"class", recordClass},
                   {"recordtime", start},
                   {"timerinUI", "TimerUI"},
                   {"TimerTxt", "TimerUI/Time"}}}}},
               {{"name", "Car"}, {"position", {30, 0, 0}}, {"body", {{"size", {1, 1, 1}}}}}}}}
            .dump());
}

// Fills the run and best keys of story and city alike, because a record component does not count
// while one of its keys is missing.
void setAllRecordKeys(TestWorld& world, const std::string& text) {
    for (const keys::Family* family :
         {&keys::runTime, &keys::bestTime, &keys::cityRunTime, &keys::cityBestTime})
        for (std::string_view key : *family) world.store().write(key, text);
}

// The seconds are cut, not rounded up as on the countdown: 59.5 shows as 00:59, and only 60 turns
// the label to 01:00. The key holds the shortest text of the number, "60" rather than "60.0".
TEST(RecordTime, CountsGameTimeUpShowsItWithoutLeadAndMirrorsItIntoTheRunKey) {
    TestWorld world;
    setAllRecordKeys(world, "0");
    addRecordLevel(world, "missionrecordtimetrigger2", 59.0f);
    world.open("level");
    world.frames(1, 0.5f);
    EXPECT_TRUE(world.object("TimerUI").isOn());
    EXPECT_EQ(world.label("TimerUI/Time"), "00:59");
    EXPECT_EQ(world.store().read("/recordmission2.txt"), "59.5");
    world.frames(1, 0.5f);
    EXPECT_EQ(world.label("TimerUI/Time"), "01:00");
    EXPECT_EQ(world.store().read("/recordmission2.txt"), "60");
}

// Story and city runs of the same mission differ only in the prefix of class and key, so a mix-up
// between them would show here as a second key that is no longer "0".
TEST(RecordTime, EachComponentWritesItsOwnRunKeyOnly) {
    struct Member {
        std::string recordClass;
        std::string runKey;
    };
    std::vector<Member> members;
    for (int mission = 1; mission <= 10; ++mission) {
        const std::string n = std::to_string(mission);
        members.push_back({"missionrecordtimetrigger" + n, "/recordmission" + n + ".txt"});
        members.push_back({"citymissionrecordtimetrigger" + n, "/cityrecordmission" + n + ".txt"});
    }
    // Each component gets a new world, so that a value written by one cannot be taken for the work
    // of another.
    for (const Member& member : members) {
        TestWorld world;
        setAllRecordKeys(world, "0");
        addRecordLevel(world, member.recordClass);
        world.open("level");
        world.frames(1, 0.25f);
        for (const keys::Family* family : {&keys::runTime, &keys::cityRunTime})
            for (std::string_view key : *family)
                EXPECT_EQ(world.store().read(key), key == member.runKey ? "0.25" : "0")
                    << member.recordClass << " " << key;
    }
}

struct BestCase {
    const char* what;
    // The text in the best key before the run; "0" stands for no best yet.
    std::string best;
    float runTime;  // reached after the last tick before the goal
    std::string bestAfter;
};

// A run replaces the best when there is none yet or when it is less than or equal to it, compared
// as numbers: as text "100.5" would sort before "99.2" and win wrongly. NaN compares false with
// every number, so it stays; a check written as "not slower" would replace it.
TEST(RecordTime, TheGoalKeepsARunThatIsNotSlowerAsTheBest) {
    const std::vector<BestCase> cases = {
        {"the first run to the goal, however slow", "0", 754.25f, "754.25"},
        {"a slower run", "95.5", 100.25f, "95.5"},
        {"a faster run", "95.5", 80.25f, "80.25"},
        {"a slower run by value, as text the first", "99.2", 100.5f, "99.2"},
        {"a tie", "60.25", 60.25f, "60.25"},
        {"a best that is not a number", "NaN", 1.0f, "NaN"},
        // A tie keeps the run: its own text replaces a best written otherwise.
        {"a tie with trailing zeros", "60.250", 60.25f, "60.25"},
        {"a tie in exponent form", "6.025E+01", 60.25f, "60.25"},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": best " + c.best);
        TestWorld world;
        setAllRecordKeys(world, "0");
        world.store().write("/cityrecordmissionold4.txt", c.best);
        // Starts one frame short of the wanted time: 754.25 - 0.25 = 754, and the single frame
        // below brings it to 754.25.
        addRecordLevel(world, "citymissionrecordtimetrigger4", c.runTime - 0.25f);
        world.open("level");
        world.frames(1, 0.25f);
        world.engine().enter(world.object("Goal"), world.object("Car"));
        // This frame is 0.25 long too, yet the best is expected to be 754.25 and not 754.5: the
        // time of the last tick before the goal is what counts.
        world.frames(1, 0.25f);
        EXPECT_EQ(world.store().read("/cityrecordmissionold4.txt"), c.bestAfter);
        // The story's best for the same mission has to stay untouched by a city run.
        EXPECT_EQ(world.store().read("/recordmissionold4.txt"), "0");
    }
}

// A best that cannot be read as a number makes the goal's handler fail before it writes, so even a
// finished run leaves the text as it was. That differs from "0", which any run replaces.
TEST(RecordTime, AMalformedBestIsNeverReplaced) {
    TestWorld world;
    setAllRecordKeys(world, "0");
    world.store().write("/recordmissionold1.txt", "");
    addRecordLevel(world, "missionrecordtimetrigger1");
    world.open("level");
    world.frames(2);
    world.engine().enter(world.object("Goal"), world.object("Car"));
    world.frames(1);
    EXPECT_EQ(world.store().read("/recordmissionold1.txt"), "");
    EXPECT_TRUE(world.logged("missionrecordtimetrigger1.onZoneEnter failed: not a number \"\""));
}

TEST(RecordTime, AMissingKeyStopsTheCount) {
    TestWorld world;
    // Only the run key is written, so it is the missing best key that holds the count back.
    world.store().write("/recordmission5.txt", "0");
    addRecordLevel(world, "missionrecordtimetrigger5");
    world.open("level");
    world.frames(3);
    EXPECT_EQ(world.store().read("/recordmission5.txt"), "0");
    EXPECT_EQ(world.label("TimerUI/Time"), "");
    world.store().write("/recordmissionold5.txt", "0");
    // Once the best key exists, counting begins at once and from 0: the three failed frames have
    // added nothing, so the key reads "0.5".
    world.frames(1, 0.5f);
    EXPECT_EQ(world.store().read("/recordmission5.txt"), "0.5");
}

// The tick fails at the missing display object before it adds time, so the run key and the label
// both stay as they were. The mission clock differs: it goes on counting without its label.
TEST(RecordTime, WithoutItsDisplayObjectItNeverCounts) {
    TestWorld world;
    setAllRecordKeys(world, "0");
    world.addScene("level", R"({"objects": [{"name": "Time", "label": ""},
        {"name": "Logic", "components": [{"class": "missionrecordtimetrigger7", "TimerTxt": "Time"}]}]})");
    world.open("level");
    world.frames(3);
    EXPECT_EQ(world.store().read("/recordmission7.txt"), "0");
    EXPECT_EQ(world.label("Time"), "");
    EXPECT_TRUE(world.logged("missionrecordtimetrigger7.onTick failed: unassigned timerinUI"));
}

// A menu with the labels of a best-time display, each showing "old" before its first update.
void addBestTimesMenu(TestWorld& world, const std::string& displayClass, const std::string& labelPrefix) {
    json objects = json::array();
    json display = {{"class", displayClass}};
    for (int mission = 1; mission <= 10; ++mission) {
        const std::string name = labelPrefix + std::to_string(mission);
        // The label's name is also the display's field name; a label that still reads "old" was
        // never written.
        objects.push_back({{"name", name}, {"label", "old"}});
        display[name] = name;
    }
    objects.push_back({{"name", "Logic"}, {"components", {display}}});
    world.addScene("menu", json{{"objects", objects}}.dump());
}

// Each display shows its own kind of best (story or city runs) by mission, as minutes and seconds.
TEST(BestTimeDisplays, ShowEachStoredBestUpToTheFirstBadOne) {
    // The first two cases store the same two bests, so each display has to pick its own kind. The
    // fraction is dropped and there are no hours: 125.7 shows as 02:05 and 3600 as 60:00. The
    // labels are written in mission order, so a bad best for mission 4 leaves 1 to 3 updated and 4
    // to 10 at "old".
    const struct {
        const char* what;
        std::string displayClass, labelPrefix;
        std::vector<std::pair<std::string, std::string>> stored;  // key, text; every other best "0"
        std::vector<std::pair<int, std::string>> shown;           // mission, its label
    } cases[] = {
        {"the story's bests",
         "recordtimsofmissions",
         "TimeRecordofMissiontext",
         {{"/recordmissionold2.txt", "125.7"}, {"/cityrecordmissionold10.txt", "3600"}},
         {{1, "00:00"}, {2, "02:05"}, {10, "00:00"}}},
        {"the city runs' bests",
         "recordtimsofmissions2",
         "cityTimeRecordofMissiontext",
         {{"/recordmissionold2.txt", "125.7"}, {"/cityrecordmissionold10.txt", "3600"}},
         {{2, "00:00"}, {10, "60:00"}}},
        {"the first bad best stops the labels from there on",
         "recordtimsofmissions",
         "TimeRecordofMissiontext",
         {{"/recordmissionold4.txt", "fast"}},
         {{3, "00:00"}, {4, "old"}, {10, "old"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        setAllRecordKeys(world, "0");
        // Comes after the zeros, which would otherwise overwrite the bests of the case.
        for (const auto& [key, text] : c.stored) world.store().write(key, text);
        addBestTimesMenu(world, c.displayClass, c.labelPrefix);
        world.open("menu");
        world.frames(1);
        for (const auto& [mission, label] : c.shown)
            EXPECT_EQ(world.label(c.labelPrefix + std::to_string(mission)), label) << "mission " << mission;
    }
}

// Only mission 3's best is written, so this display must work without the keys of the other
// missions. 83.5 seconds show as 01:23, while the log gets the stored value with its fraction.
TEST(BestTimeDisplays, TheMissionThreeDisplayShowsAndLogsItsBest) {
    TestWorld world;
    world.store().write("/recordmissionold3.txt", "83.5");
    world.addScene("menu", R"({"objects": [{"name": "Best", "label": ""},
        {"name": "Logic", "components": [{"class": "recordofmission3", "TimeRecordofMissiontext3": "Best"}]}]})");
    world.open("menu");
    world.frames(1);
    EXPECT_EQ(world.label("Best"), "01:23");
    EXPECT_TRUE(world.logged("83.5"));
}

}  // namespace
}  // namespace carsim
