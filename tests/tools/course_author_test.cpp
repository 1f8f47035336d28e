// `carsim author`: the checked-in levels are what their descriptions lay, a course is laid around the
// scene author's logic, and a broken description is refused whole.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/game_registry.h"
#include "engine/scene_loader.h"
#include "tests/support/course_fixture.h"
#include "tools/courses/author.h"
#include "tools/courses/course_check.h"
#include "tools/courses/description.h"
#include "tools/courses/scene_tree.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Runs the course tool over the checked-in content and over a small fixture level, and checks the
// scenes it writes and the faults it reports. Several tests take one path: change the fixture's
// description as JSON, write it back, call authorCourses, then compare the report or the scene.
// Two others give text straight to parseDescription and read the faults from the exception. The
// helper here finds a direct child by name, in "objects" if the parent has that key and otherwise
// in "children", which must then exist; it gives null when no name matches, so callers that
// dereference the result count on the object being there.
const Json* child(const Json& parent, const std::string& name) {
    const Json& list = parent.contains("objects") ? parent["objects"] : parent["children"];
    for (const Json& object : list)
        if (object["name"] == name) return &object;
    return nullptr;
}

// Lays into a scratch folder, so the checked-in scenes are only read and a difference leaves them
// as they were.
TEST(CourseAuthor, EveryCheckedInLevelIsWhatItsDescriptionLays) {
    const ScratchFolder out;
    const fs::path content = fs::path(CARSIM_SOURCE_DIR) / "content";
    std::ostringstream report;
    ASSERT_EQ(courses::authorCourses(content, out.path(), report), 0) << report.str();
    int compared = 0;
    // Goes by the descriptions, not the scenes: a scene without a description of the same name is
    // not compared.
    for (const auto& entry : fs::directory_iterator(content / "courses")) {
        const std::string scene = entry.path().stem().string() + ".json";
        EXPECT_EQ(CourseFixture::read(fs::path(out.path()) / scene),
                  CourseFixture::read(content / "scenes" / scene))
            << scene << " differs from what content/courses lays: run carsim author";
        ++compared;
    }
    // Without the count, a folder that lost its descriptions would pass with nothing compared.
    // Adding or removing a description means changing this number.
    EXPECT_EQ(compared, 10);
}

TEST(CourseAuthor, LaysTheCourseAroundTheSceneAuthorsLogicAndLaysItAgainAlike) {
    const CourseFixture level;
    std::ostringstream report;
    ASSERT_EQ(courses::authorCourses(level.content(), level.out(), report), 0) << report.str();
    const std::string text = CourseFixture::read(level.out() / "demo.json");
    const Json scene = Json::parse(text);

    const Json& goal = *child(scene, "Goal");  // its own keys kept, its place and zone given
    EXPECT_EQ(goal["label"], "kept");
    EXPECT_EQ(goal["components"], Json::parse(R"([{"class": "missionwin3"}])"));
    EXPECT_EQ(goal["position"], Json::parse("[75, 2, 60]"));
    // 90 degrees about y turns the goal to the road's heading at its end, along x.
    EXPECT_EQ(goal["rotation"], Json::parse("[0, 90, 0]"));
    EXPECT_EQ((*child(scene, "Logic"))["components"][0]["TimeLeft"], 42);
    EXPECT_EQ((*child(scene, "Car"))["car"], Json::object());

    const Json& stars = (*child(scene, "Stars"))["children"];
    ASSERT_EQ(stars.size(), 5u);
    // The last star lies at station 120, a station being metres along the road. The road runs 40 m
    // along z, then bends through 90 degrees with radius 20, which takes 31.416 m and ends at x =
    // 20. That leaves 120 - 71.416 = 48.584 m along x, so x = 20 + 48.584 = 68.584.
    EXPECT_EQ(stars[4]["position"], Json::parse("[68.584, 1, 60]"));
    // The component holds paths: the star's own, which differs from star to star, and those of the
    // sound and the counter that the stars share.
    EXPECT_EQ(stars[4]["components"][0],
              Json::parse(R"({"class": "rotationofstar2", "starobjcet": "Stars/Star5",
        "soundofcoin": "Clock", "collectingstarnumbering": "Logic"})"));
    const Json& course = (*child(scene, "Road"))["course"];
    // The driven course is shorter than the road: it begins 8 m in and ends at x = 75, while the
    // road itself goes on to x = 80.
    EXPECT_EQ(course.front(), Json::parse("[0, 1, 8]"));
    EXPECT_EQ(course.back(), Json::parse("[75, 1, 60]"));  // the goal's centre
    // A lake is laid as a child of the ground object, not at the top of the scene.
    EXPECT_NE(child(*child(scene, "Ground"), "Lake1"), nullptr);

    // The laid scene loads, its course passes the checks, and laying it again changes nothing.
    Registry registry;
    registerGame(registry);
    const auto loaded = loadScene(level.out() / "demo.json", "demo", registry, nullptr);
    EXPECT_EQ(courses::courseFaults(*loaded, "demo.json"), std::vector<std::string>{});
    // Puts the laid scene in place of the one it was made from, so the next run starts from the
    // tool's own output. Groups that were added to instead of replaced would show up as doubled
    // objects.
    fs::copy_file(level.out() / "demo.json", level.content() / "scenes" / "demo.json",
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(courses::authorCourses(level.content(), level.out(), report), 0) << report.str();
    // Compares text, not parsed JSON, so the order of keys and the way numbers are written must be
    // stable as well.
    EXPECT_EQ(CourseFixture::read(level.out() / "demo.json"), text);

    // Stars the description drops leave nothing behind.
    Json description = CourseFixture::description();
    // The scene in the content folder is by now the laid one, with its stars, so the check below
    // shows that they are removed and not merely never added.
    description["courses"][0].erase("stars");
    level.writeDescription(description);
    ASSERT_EQ(courses::authorCourses(level.content(), level.out(), report), 0) << report.str();
    EXPECT_EQ(child(Json::parse(CourseFixture::read(level.out() / "demo.json")), "Stars"), nullptr);
}

// One way to break the fixture's description. `change` gets the first course of a fresh copy, and
// `message` is what the report says after the file's path and a colon: line, column, field and
// reason. It may stop short of the end of the reported line.
struct Broken {
    std::string title;
    std::function<void(Json&)> change;
    std::string message;
};

// Lines and columns are those of the changed description as it is written to disk, one key to a
// line. A change that adds or drops a key therefore moves the numbers of what follows it.
TEST(CourseAuthor, RefusesABrokenDescriptionNamingTheFieldAndWritesNothing) {
    // Positions along the road are checked against its shape. The lake moved to 55.7 lies 15.7 m
    // into the bend that starts at 40 m; at radius 20 that is 15.7 / 20 = 0.785 radians, the
    // 44.977188 degrees in the message.
    const std::vector<Broken> cases = {
        {"a misspelt key", [](Json& c) { c["widht"] = 6; },
         "63:7: courses[0].widht: unknown key (did you mean \"width\"?)"},
        {"a turn of nothing", [](Json& c) { c["road"][1]["turn"] = 0; },
         "9:11: courses[0].road[1].turn: must be a turn of 180 degrees at most, not 0"},
        {"a lake under a road that is no bridge", [](Json& c) { c["road"][2].erase("bridge"); },
         "12:9: courses[0].road[2]: crosses the lake courses[0].lakes[0] but is not a bridge"},
        {"a lake where the road bends", [](Json& c) { c["lakes"][0]["at"] = 55.7; },
         "21:9: courses[0].lakes[0]: a lake lies where the road runs along x or z; here it heads 44.977188 "
         "degrees"},
        {"a road that runs into itself",
         [](Json& c) {
             // A half turn of radius 3 brings the road back 2 x 3 = 6 m beside its first straight,
             // near enough to count as running into it.
             c["road"] = Json::parse(R"([{"straight": 40}, {"turn": 180, "radius": 3}, {"straight": 40}])");
             // The new road has no bridge, so the fixture's lake could add a fault of its own.
             c["lakes"] = Json::array();
         },
         "12:9: courses[0].road[2]: the road runs into itself (courses[0].road[0])"},
        {"stars past the end", [](Json& c) { c["stars"]["to"] = 200; },
         "31:9: courses[0].stars.to: lies past the road's end (131.415924 m)"},
        {"an object the scene lacks", [](Json& c) { c["place"][1]["object"] = "Gaol"; },
         "44:11: courses[0].place[1].object: the scene has no object \"Gaol\" (did you mean \"Goal\"?)"},
        {"a goal that is not placed", [](Json& c) { c["drive"]["goal"] = "Water"; },
         "56:9: courses[0].drive.goal: \"Water\" must be an object this course places with a trigger"},
        {"a clock the object lacks", [](Json& c) { c["clock"]["class"] = "timermission4"; },
         "60:9: courses[0].clock.class: \"Logic\" has no component timermission4"},
        {"a misspelt star counter, told once for every star it fails",
         [](Json& c) { c["stars"]["counter"] = "Logik"; },
         "33:9: courses[0].stars.counter: the path \"Logik\" leads nowhere (did you mean \"Logic\"?) (in "
         "each "
         "of 5 stars)"},
        {"an object placed twice",
         [](Json& c) { c["place"].push_back(Json::parse(R"({"object": "Car", "at": 9})")); },
         "54:11: courses[0].place[2].object: \"Car\" is placed twice (also courses[0].place[0])"},
        {"a goal placed before the last star", [](Json& c) { c["place"][1]["at"] = 60; },
         "45:11: courses[0].place[1].at: the goal \"Goal\" lies at station 60, before the last star "
         "(stars.to "
         "120); "
         "place it at \"end\" or after the stars"},
        // Geometry out of reach: walks along the road in metres would never end, laid values overflow.
        {"a straight of 20000 km", [](Json& c) { c["road"][0]["straight"] = 2e7; },
         "6:11: courses[0].road[0].straight: must be within ±100000, the reach of a course"},
        {"a start far away", [](Json& c) { c["start"] = Json::parse("[0, 0, 1e30]"); },
         "63:7: courses[0].start: must be within ±100000, the reach of a course"},
        {"a number beyond a float", [](Json& c) { c["place"][0]["offset"] = -3.4e38 * 1.001; },
         "42:11: courses[0].place[0].offset: must be a number within ±3.4e38 (a 32-bit float)"},
        {"a road longer than the reach",
         [](Json& c) {
             // Each straight is within the reach of 100000 m by itself; only their sum, 120000 m,
             // is not.
             c["road"] = Json::parse(R"([{"straight": 60000}, {"straight": 60000}])");
             c["lakes"] = Json::array();
         },
         "4:7: courses[0].road: is longer than 100000 m, the reach of a course"},
        {"a lake past the road's end", [](Json& c) { c["lakes"][0]["at"] = 300; },
         "22:11: courses[0].lakes[0].at: lies past the road's end (131.415924 m)"},
        {"a spawn point past the road's end", [](Json& c) { c["place"][0]["at"] = 500; },
         "39:11: courses[0].place[0].at: lies past the road's end (131.415924 m)"},
        {"a zone beside the ground", [](Json& c) { c["place"][1]["offset"] = 100; },
         "52:11: courses[0].place[1].offset: lies off the course's ground, which reaches 25 m beside the "
         "road "
         "(its margin)"},
        // What only the laid scene shows is told at the field that laid it, not in the scene file.
        {"a solid prop across the road",
         [](Json& c) {
             // With no offset the wall stands in the middle of the road. Station 20 is on the
             // first straight, which runs along z from 0, hence the point (0.0, 20.0), given as x
             // and z.
             c["props"] = Json::parse(R"([{"name": "Wall", "at": 20, "solid": {"size": [12, 3, 1]}}])");
         },
         "67:11: courses[0].props[0].solid: stands in the way of the course of \"Road\" at (0.0, 20.0)"},
        {"a misspelt key of the placed car",
         [](Json& c) { c["place"][0]["car"] = Json::parse(R"({"maxSped": 3})"); },
         "42:13: courses[0].place[0].car.maxSped: unknown key"},
        {"a goal placed above the course's end", [](Json& c) { c["place"][1]["height"] = 30; },
         "43:9: courses[0].place[1]: the course of \"Road\" does not end in it, so nothing reaches it"},
        {"a prop's box of an unknown surface",
         [](Json& c) {
             // Set 9 m to the side and given no solid part, so the sign blocks nothing and the
             // surface's name is what is wrong.
             c["props"] = Json::parse(
                 R"([{"name": "Sign", "at": 20, "offset": 9, "visual": {"size": [1, 1, 1], "surface": "rood"}}])");
         },
         "74:13: courses[0].props[0].visual.surface: must be one of plain, road, ground, water, concrete, "
         "building"},
    };
    Registry registry;
    registerGame(registry);
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.title);
        // A new level for each case: no change reaches the next one, and the output folder does
        // not exist beforehand, which the last check relies on.
        const CourseFixture level;
        Json description = CourseFixture::description();
        broken.change(description["courses"][0]);
        level.writeDescription(description);
        std::ostringstream report;
        EXPECT_EQ(courses::authorCourses(level.content(), level.out(), report, &registry), 1);
        // Looks for the message inside the report instead of comparing the whole, because a change
        // can bring out further faults and a summary line follows. Joining path, position and
        // message in one string ties them to the same line.
        EXPECT_NE(
            report.str().find((level.content() / "courses" / "demo.json").string() + ":" + broken.message),
            std::string::npos)
            << report.str();
        // Not even the output folder may be made when a description is refused.
        EXPECT_FALSE(fs::exists(level.out()));
    }
}

// Laying goes on past a fault too: each fault it finds is told once, and nothing is written.
TEST(CourseAuthor, TellsEveryFaultThatLayingFinds) {
    const CourseFixture level;
    Json description = CourseFixture::description();
    Json& c = description["courses"][0];
    c["place"][0]["object"] = "Kar";
    c["stars"]["to"] = 200;
    c["clock"]["class"] = "timermission4";
    c["road"][2].erase("bridge");
    level.writeDescription(description);
    std::ostringstream report;
    Registry registry;
    registerGame(registry);
    EXPECT_EQ(courses::authorCourses(level.content(), level.out(), report, &registry), 1);
    const std::string file = (level.content() / "courses" / "demo.json").string();
    EXPECT_EQ(
        report.str(),
        file + ":12:9: courses[0].road[2]: crosses the lake courses[0].lakes[0] but is not a bridge\n" +
            file +
            ":37:11: courses[0].place[0].object: the scene has no object \"Kar\" (did you mean \"Car\"?)\n" +
            file + ":30:9: courses[0].stars.to: lies past the road's end (131.415924 m)\n" + file +
            ":59:9: courses[0].clock.class: \"Logic\" has no component timermission4 (did you mean "
            "\"timermission3\"?)\n"
            "carsim author: 1 of 1 scenes broken; nothing written\n");
    EXPECT_FALSE(fs::exists(level.out()));
}

// The description is read as a scene file is: what the scene loader refuses, this reader refuses too.
TEST(CourseAuthor, RefusesWhatTheSceneReaderRefuses) {
    // The first number does not fit a double, so it is refused while being read, at the number
    // itself (column 37). The second fits a double but is just above the largest float, about
    // 3.4028235e38, and is refused at its key (column 25). The repeated key is told where it
    // appears the second time, at column 27.
    const struct {
        const char *text, *message;
    } cases[] = {
        {R"({"courses": [{"width": 6, "width": 7}]})",
         "demo.json:1:27: courses[0].width: the key appears twice"},
        {R"({"courses": [{"road": [{"straight": 1e400}]}]})",
         "demo.json:1:37: courses[0].road[0].straight: the number 1e400 is out of range"},
        {R"({"courses": [{"road": [{"straight": 3.4028236e38}]}]})",
         "demo.json:1:25: courses[0].road[0].straight: must be a number within ±3.4e38 (a 32-bit float)"},
    };
    for (const auto& c : cases) {
        try {
            courses::parseDescription(c.text, "demo.json", "demo");
            // A text that is accepted throws nothing and would skip the check in the handler, so
            // it has to be failed here.
            ADD_FAILURE() << "took " << c.text;
        } catch (const courses::DescriptionError& refusal) {
            EXPECT_EQ(std::string(refusal.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace carsim

namespace carsim {
namespace {

// What the scene author put inside a group the tool lays anew is named before it goes; what the tool
// itself laid there (fewer stars than before) goes without a word.
TEST(CourseAuthor, WarnsBeforeRemovingWhatWasWrittenByHandInsideALaidGroup) {
    const CourseFixture level;
    std::ostringstream first;
    // Writes over the level's own scenes, so the scene edited below already holds a Stars group
    // that the tool laid.
    ASSERT_EQ(courses::authorCourses(level.content(), level.content() / "scenes", first), 0) << first.str();
    auto scene = nlohmann::ordered_json::parse(CourseFixture::read(level.content() / "scenes" / "demo.json"));
    // Adds a child under a name that the tool does not give to its stars, as somebody editing the
    // scene by hand might.
    for (auto& object : scene["objects"])
        if (object["name"] == "Stars") object["children"].push_back({{"name", "Lamp"}});
    std::ofstream(level.content() / "scenes" / "demo.json") << scene.dump();
    auto description = CourseFixture::description();
    // Down from five, so two stars that the tool laid disappear along with the lamp.
    description["courses"][0]["stars"]["count"] = 3;
    level.writeDescription(description);
    // A stream of its own, because `first` already holds the report of the first run.
    std::ostringstream report;
    ASSERT_EQ(courses::authorCourses(level.content(), level.out(), report), 0) << report.str();
    // The warning does not stop the run, which still returns 0 and lays the scene. Comparing the
    // whole report also shows that the two dropped stars are not mentioned.
    EXPECT_EQ(report.str(),
              (level.content() / "scenes" / "demo.json").string() +
                  ": warning: object \"Stars/Lamp\" is not one the course tool lays, and laying its "
                  "group anew removes it; move it out of the group\ncarsim author: 1 scenes laid into " +
                  level.out().string() + "\n");
}

}  // namespace
}  // namespace carsim

namespace carsim {
namespace {

// Every fault of a description's own is told, each once at its field's line and column: one fault
// never hides another, in the same object or in another course.
TEST(CourseDescription, TellsEveryFaultOfItsOwnEachAtItsLineAndColumn) {
    // The layout of this text is part of the test: lines count from the opening brace and columns
    // include the leading spaces, so indenting it anew changes the expected positions.
    const std::string text = R"({"courses": [
  {"widht": 6,
   "road": [{"straight": 40}, {"turn": 0, "radius": 20}, {"straight": -3, "radius": 2}],
   "lakes": [{"at": "end", "length": 20, "across": 40}],
   "stars": {"count": 2.5, "to": 30, "class": "rotationofstar2", "counter": "Logic", "sound": "Clock"},
   "place": [{"object": "Car", "at": 4, "heihgt": 1}, {"object": "Car", "at": 9}],
   "drive": {"from": "start", "goal": "Goal"}},
  {"road": "north", "scenery": {"lamps": 2, "palms": "yes"}}],
 "garage": {"car": "Car"}})";
    // Told in the order of the text. A missing key has no position of its own, so garage.camera is
    // told at the key of the object that lacks it, 9:2. The goal is not told, although this course
    // places no object of that name.
    const std::vector<std::string> expected = {
        "demo.json:2:4: courses[0].widht: unknown key (did you mean \"width\"?)",
        "demo.json:3:32: courses[0].road[1].turn: must be a turn of 180 degrees at most, not 0",
        "demo.json:3:59: courses[0].road[2].straight: must be above 0",
        "demo.json:3:75: courses[0].road[2].radius: only a turn has a radius",
        "demo.json:4:15: courses[0].lakes[0].at: a lake lies at a number of metres",
        "demo.json:5:14: courses[0].stars.count: must be a whole number from 1 to 1000",
        "demo.json:6:41: courses[0].place[0].heihgt: unknown key (did you mean \"height\"?)",
        "demo.json:6:56: courses[0].place[1].object: \"Car\" is placed twice (also courses[0].place[0])",
        "demo.json:7:14: courses[0].drive.from: must be a number",
        "demo.json:8:4: courses[1].road: must be an array",
        "demo.json:8:33: courses[1].scenery.lamps: must be 0 or at least 5 (metres)",
        "demo.json:8:45: courses[1].scenery.palms: must be true or false",
        "demo.json:9:2: garage.camera: required",
    };
    try {
        courses::parseDescription(text, "demo.json", "demo");
        ADD_FAILURE() << "took the description";
    } catch (const courses::DescriptionError& refusal) {
        std::vector<std::string> told;
        // The exception carries its faults one to a line. Split up, a mismatch shows which one
        // differs, and a line break at the very end adds no empty entry.
        std::istringstream lines(refusal.what());
        for (std::string line; std::getline(lines, line);) told.push_back(line);
        EXPECT_EQ(told, expected);
    }
}

}  // namespace
}  // namespace carsim

namespace carsim {
namespace {

// The paths a misspelt one is told against: every object's, parents first, however deep and however
// often the list grows while a parent's children are walked.
TEST(CourseAuthor, ListsEveryPathOfADeepSceneTree) {
    Json document = Json::parse(R"({"objects": [
        {"name": "A", "children": [{"name": "B", "children": [{"name": "C"}, {"name": "D"}]},
                                   {"name": "E"}, {"name": "F", "children": [{"name": "G"}]}]},
        {"name": "H"}]})");
    const courses::SceneTree tree(document);
    // Depth first: what lies under A/B is listed before its sibling A/E, and H, which stands
    // beside A, comes last.
    EXPECT_EQ(tree.paths(),
              (std::vector<std::string>{"A", "A/B", "A/B/C", "A/B/D", "A/E", "A/F", "A/F/G", "H"}));
}

}  // namespace
}  // namespace carsim
