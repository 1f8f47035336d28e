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

namespace carsim {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const Json* child(const Json& parent, const std::string& name) {
    const Json& list = parent.contains("objects") ? parent["objects"] : parent["children"];
    for (const Json& object : list)
        if (object["name"] == name) return &object;
    return nullptr;
}

TEST(CourseAuthor, EveryCheckedInLevelIsWhatItsDescriptionLays) {
    const ScratchFolder out;
    const fs::path content = fs::path(CARSIM_SOURCE_DIR) / "content";
    std::ostringstream report;
    ASSERT_EQ(courses::authorCourses(content, out.path(), report), 0) << report.str();
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(content / "courses")) {
        const std::string scene = entry.path().stem().string() + ".json";
        EXPECT_EQ(CourseFixture::read(fs::path(out.path()) / scene),
                  CourseFixture::read(content / "scenes" / scene))
            << scene << " differs from what content/courses lays: run carsim author";
        ++compared;
    }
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
    EXPECT_EQ(goal["rotation"], Json::parse("[0, 90, 0]"));
    EXPECT_EQ((*child(scene, "Logic"))["components"][0]["TimeLeft"], 42);
    EXPECT_EQ((*child(scene, "Car"))["car"], Json::object());

    const Json& stars = (*child(scene, "Stars"))["children"];
    ASSERT_EQ(stars.size(), 5u);
    EXPECT_EQ(stars[4]["position"], Json::parse("[68.584, 1, 60]"));
    EXPECT_EQ(stars[4]["components"][0],
              Json::parse(R"({"class": "rotationofstar2", "starobjcet": "Stars/Star5",
        "soundofcoin": "Clock", "collectingstarnumbering": "Logic"})"));
    const Json& course = (*child(scene, "Road"))["course"];
    EXPECT_EQ(course.front(), Json::parse("[0, 1, 8]"));
    EXPECT_EQ(course.back(), Json::parse("[75, 1, 60]"));  // the goal's centre
    EXPECT_NE(child(*child(scene, "Ground"), "Lake1"), nullptr);

    // The laid scene loads, its course passes the checks, and laying it again changes nothing.
    Registry registry;
    registerGame(registry);
    const auto loaded = loadScene(level.out() / "demo.json", "demo", registry, nullptr);
    EXPECT_EQ(courses::courseFaults(*loaded, "demo.json"), std::vector<std::string>{});
    fs::copy_file(level.out() / "demo.json", level.content() / "scenes" / "demo.json",
                  fs::copy_options::overwrite_existing);
    ASSERT_EQ(courses::authorCourses(level.content(), level.out(), report), 0) << report.str();
    EXPECT_EQ(CourseFixture::read(level.out() / "demo.json"), text);

    // Stars the description drops leave nothing behind.
    Json description = CourseFixture::description();
    description["courses"][0].erase("stars");
    level.writeDescription(description);
    ASSERT_EQ(courses::authorCourses(level.content(), level.out(), report), 0) << report.str();
    EXPECT_EQ(child(Json::parse(CourseFixture::read(level.out() / "demo.json")), "Stars"), nullptr);
}

struct Broken {
    std::string title;
    std::function<void(Json&)> change;
    std::string message;
};

TEST(CourseAuthor, RefusesABrokenDescriptionNamingTheFieldAndWritesNothing) {
    const std::vector<Broken> cases = {
        {"a misspelt key", [](Json& c) { c["widht"] = 6; }, "courses[0].widht: unknown key"},
        {"a turn of nothing", [](Json& c) { c["road"][1]["turn"] = 0; },
         "courses[0].road[1].turn: must be a turn of 180 degrees at most, not 0"},
        {"a lake under a road that is no bridge", [](Json& c) { c["road"][2].erase("bridge"); },
         "courses[0].road[2]: crosses the lake courses[0].lakes[0] but is not a bridge"},
        {"a lake where the road bends", [](Json& c) { c["lakes"][0]["at"] = 55.7; },
         "courses[0].lakes[0]: a lake lies where the road runs along x or z"},
        {"a road that runs into itself",
         [](Json& c) {
             c["road"] = Json::parse(R"([{"straight": 40}, {"turn": 180, "radius": 3}, {"straight": 40}])");
             c["lakes"] = Json::array();
         },
         "courses[0].road[2]: the road runs into itself (courses[0].road[0])"},
        {"stars past the end", [](Json& c) { c["stars"]["to"] = 200; },
         "courses[0].stars.to: lies past the road's end"},
        {"an object the scene lacks", [](Json& c) { c["place"][1]["object"] = "Gaol"; },
         "courses[0].place[1].object: the scene has no object \"Gaol\""},
        {"a goal that is not placed", [](Json& c) { c["drive"]["goal"] = "Water"; },
         "courses[0].drive.goal: \"Water\" must be an object this course places with a trigger"},
        {"a clock the object lacks", [](Json& c) { c["clock"]["class"] = "timermission4"; },
         "courses[0].clock.class: \"Logic\" has no component timermission4"},
    };
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.title);
        const CourseFixture level;
        Json description = CourseFixture::description();
        broken.change(description["courses"][0]);
        level.writeDescription(description);
        std::ostringstream report;
        EXPECT_EQ(courses::authorCourses(level.content(), level.out(), report), 1);
        EXPECT_NE(
            report.str().find((level.content() / "courses" / "demo.json").string() + ": " + broken.message),
            std::string::npos)
            << report.str();
        EXPECT_FALSE(fs::exists(level.out()));
    }
}

}  // namespace
}  // namespace carsim
