// `carsim check` on courses: what a hand edit or a stale level can break, on the fixture level.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/game_registry.h"
#include "engine/scene_loader.h"
#include "tests/support/course_fixture.h"
#include "tools/courses/author.h"
#include "tools/courses/course_check.h"

namespace carsim {
namespace {

using Json = nlohmann::ordered_json;

// Looks in "objects" at the top of the scene and in "children" further down, and gives the first
// object of that name. The result is a reference into the document, so an edit through it changes
// the scene itself; it goes stale once its list grows or shrinks. A name that is not there throws,
// so a case cannot quietly edit nothing.
Json& child(Json& parent, const std::string& name) {
    Json& list = parent.contains("objects") ? parent["objects"] : parent["children"];
    for (Json& object : list)
        if (object["name"] == name) return object;
    throw std::runtime_error("no object " + name);
}

// One way to break the level. The faults are the whole answer expected, in order, so an empty list
// means the check must find nothing.
struct Fault {
    std::string title;
    std::function<void(Json&)> edit;
    std::vector<std::string> faults;  // after "demo.json: object "
};

TEST(CourseCheck, FindsStarsOffTheCourseUnreachedGoalsAndWaterWithoutABridge) {
    const std::vector<Fault> cases = {
        {"the laid level", [](Json&) {}, {}},
        {"a star moved beside the road",
         [](Json& s) { child(child(s, "Stars"), "Star2")["position"][0] = 5; },
         {"\"Stars/Star2\": star: the course of \"Road\" passes 5.0 m from it, beyond a car's reach"}},
        {"a star over the lake",
         [](Json& s) { child(child(s, "Stars"), "Star4")["position"] = Json::parse("[38, 1, 70]"); },
         {"\"Stars/Star4\": star: off the road, no solid under it",
          "\"Stars/Star4\": star: the course of \"Road\" passes 10.0 m from it, beyond a car's reach"}},
        {"a goal moved off the end",
         [](Json& s) { child(s, "Goal")["position"][0] = 60; },
         {"\"Goal\": goal: the course of \"Road\" does not end in it, so nothing reaches it"}},
        {"a goal that is gone",
         [](Json& s) { child(s, "Goal")["components"] = Json::array(); },
         {"\"Road\": course: its game holds no goal zone"}},
        {"the bridge taken away",
         [](Json& s) {
             // The star above this piece loses its ground with it, so one edit brings two faults:
             // one for the star and one for the road.
             Json& pieces = child(s, "Road")["children"];
             pieces.erase(pieces.begin() + 10);  // Segment3, after the nine pieces of the bend
         },
         {"\"Stars/Star4\": star: off the road, no solid under it",
          "\"Road\": course: crosses the water \"Water\" at (25.0, 60.0) without a bridge"}},
        {"a course that leaves the road for the air",
         [](Json& s) {
             child(s, "Road")["course"].insert(child(s, "Road")["course"].begin() + 1,
                                               Json::parse("[0, 10, 20]"));
         },
         {"\"Road\": course: leaves the road at (0.0, 11.2)"}},
        {"a wall across the road",
         [](Json& s) {
             // The pair in the fault is x and z: position [0, 1, 20] is told as (0.0, 20.0),
             // without the height.
             s["objects"].push_back(
                 Json::parse(R"({"name": "Wall", "position": [0, 1, 20], "solid": {"size": [12, 3, 1]}})"));
         },
         {"\"Wall\": solid: stands in the way of the course of \"Road\" at (0.0, 20.0)"}},
        {"a course cut short: the stars beyond its end are told in one line",
         [](Json& s) {
             Json& course = child(s, "Road")["course"];
             // The first two waypoints stay. The goal moves to the new end, or the course would
             // also be told for not ending in it. Four of the five stars are then out of reach:
             // Star2 is named and three are counted.
             course.erase(course.begin() + 2, course.end());
             child(s, "Goal")["position"] = course.back();
         },
         {"\"Stars/Star2\": and 3 more of the 5 stars: star: the course of \"Road\" passes 17.5 m from it, "
          "beyond a car's reach; it lies beyond the course's end (does the goal come before the road's last "
          "star?)"}},
        // A leg of 2e19 m: its length squared overflows, and a float count of its metres never ends.
        {"a waypoint out of reach",
         [](Json& s) {
             // The square of 2e19 is 4e38, past a float's largest value of about 3.4e38. The
             // waypoint goes in at index 1, the index the fault names.
             child(s, "Road")["course"].insert(child(s, "Road")["course"].begin() + 1,
                                               Json::parse("[0, 0, 2e19]"));
         },
         {"\"Road\": course[1]: must lie within ±100000 m, the reach of a course"}},
    };
    Registry registry;
    registerGame(registry);
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.title);
        // A new level for each case, so no edit carries over to the next.
        const CourseFixture level;
        std::ostringstream report;
        // Authoring comes before the edit, because the edit works on the demo.json it writes.
        ASSERT_EQ(courses::authorCourses(level.content(), level.out(), report), 0) << report.str();
        Json scene = Json::parse(CourseFixture::read(level.out() / "demo.json"));
        c.edit(scene);
        // The unnamed stream closes at the end of this statement, so the whole file is on disk
        // before loadScene reads it.
        std::ofstream(level.out() / "demo.json") << scene.dump();
        std::vector<std::string> expected;
        for (const std::string& fault : c.faults) expected.push_back("demo.json: object " + fault);
        // Whole lists are compared: a missing, an extra or a reordered fault fails the case.
        EXPECT_EQ(courses::courseFaults(*loadScene(level.out() / "demo.json", "demo", registry, nullptr),
                                        "demo.json"),
                  expected);
    }
}

}  // namespace
}  // namespace carsim
