#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

using ::testing::EndsWith;

// Every kind of part and reference a scene file can give, read back by a Holder at its onCreate.
TEST(SceneFile, SetsFieldsAndResolvesEveryKindOfReference) {
    TestWorld world;
    world.addScene("full", R"({"objects": [
        {"name": "HUD", "children": [
            {"name": "Clock", "label": "00:00"},
            {"name": "Pause", "button": []},
            {"name": "Entry", "input": "name"},
            {"name": "Picture", "image": "ads/banner.png"}]},
        {"name": "Cam", "camera": {"main": true, "far": 500}},
        {"name": "Car", "tag": "Player", "on": false},
        {"name": "Logic", "components": [
            {"class": "Probe", "Name": "target"},
            {"class": "Holder", "Whole": 3, "Flag": true, "Words": "hi", "Vector": [1, 2.5, -3],
             "Object": "Car", "Label": "HUD/Clock", "Camera": "Cam", "Button": "HUD/Pause", "Input": "HUD/Entry",
             "Image": "HUD/Picture", "Other": "Logic"},
            {"class": "Holder"}]}]})");
    world.open("full");
    EXPECT_TRUE(world.logged("holder 0.5 3 true hi 1,2.5,-3 Player 00:00 500 button name ads/banner.png"));
    EXPECT_TRUE(world.logged("target.ping"));
    EXPECT_TRUE(world.logged("holder 0.5 0 false none 0,0,0 - - - - - -"));  // unset fields keep their values
    const CameraPart& camera = *world.object("Cam").cameraPart();
    EXPECT_EQ(camera.depth(), 0);
    EXPECT_EQ(camera.aspect(), 16.0f / 9.0f);
    EXPECT_FALSE(world.object("Car").isOn());
    EXPECT_TRUE(world.object("HUD").isOn());
}

struct BrokenCase {
    const char* what;
    const char* objects;  // objects after a first one, or a whole document starting {"objects"
    const char* message;  // what follows the file's path
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

class BrokenSceneFile : public ::testing::TestWithParam<BrokenCase> {};

// The load fails as a whole, naming file, object and field; the scene that was open stays and
// nothing of the broken one runs.
TEST_P(BrokenSceneFile, IsRefusedAsAWholeNamingFileObjectAndField) {
    const BrokenCase& c = GetParam();
    TestWorld world;
    world.addScene("good",
                   R"({"objects": [{"name": "G", "components": [{"class": "Probe", "Name": "good"}]}]})");
    const std::string text = std::string_view(c.objects).starts_with(R"({"objects")")
                                 ? c.objects
                                 : std::string(R"({"objects": [{"name": "First",
        "components": [{"class": "Probe", "Name": "broken"}]}, )") +
                                       c.objects + "]}";
    world.addScene("broken", text);
    world.open("good");
    try {
        world.open("broken");
        ADD_FAILURE() << "the broken scene loaded";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), EndsWith(std::string("/broken.json") + c.message));
    }
    EXPECT_EQ(world.engine().sceneName(), "good");
    EXPECT_FALSE(world.logged("broken.onCreate"));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, BrokenSceneFile,
    ::testing::Values(
        BrokenCase{"unknown class", R"({"name": "A", "components": [{"class": "Nope"}]})",
                   R"(: object "A": class: unknown class "Nope")"},
        BrokenCase{"component without class", R"({"name": "A", "components": [{"Name": "x"}]})",
                   R"(: object "A": components: each component needs a "class")"},
        BrokenCase{"unknown field", R"({"name": "A", "children": [{"name": "B",
                   "components": [{"class": "Probe", "Nme": "x"}]}]})",
                   R"(: object "A/B": Probe.Nme: unknown field)"},
        BrokenCase{"text for a number",
                   R"({"name": "A", "components": [{"class": "Holder", "Number": "1"}]})",
                   R"(: object "A": Holder.Number: must be a number)"},
        BrokenCase{"fraction for a whole number",
                   R"({"name": "A", "components": [{"class": "Holder", "Whole": 1.5}]})",
                   R"(: object "A": Holder.Whole: must be a whole number)"},
        BrokenCase{"whole number beyond 32 bits",
                   R"({"name": "A", "components": [{"class": "Holder", "Whole": 3000000000}]})",
                   R"(: object "A": Holder.Whole: must be a whole number)"},
        BrokenCase{"number for a flag", R"({"name": "A", "components": [{"class": "Probe", "Ticks": 1}]})",
                   R"(: object "A": Probe.Ticks: must be true or false)"},
        BrokenCase{"number for a text", R"({"name": "A", "components": [{"class": "Probe", "Name": 3}]})",
                   R"(: object "A": Probe.Name: must be a text)"},
        BrokenCase{"two numbers for a vector",
                   R"({"name": "A", "components": [{"class": "Holder", "Vector": [1, 2]}]})",
                   R"(: object "A": Holder.Vector: must be an array of three numbers)"},
        BrokenCase{"reference to an object without the part",
                   R"({"name": "A", "components": [{"class": "Holder", "Label": "First"}]})",
                   R"(: object "A": Holder.Label: "First": the object has no label)"},
        BrokenCase{"component reference to an object without it",
                   R"({"name": "A", "components": [{"class": "Holder", "Other": "A"}]})",
                   R"(: object "A": Holder.Other: "A": the object has no referenced component)"},
        BrokenCase{"reference that leads nowhere",
                   R"({"name": "A", "components": [{"class": "Holder", "Object": "A/Missing"}]})",
                   R"(: object "A": Holder.Object: the path "A/Missing" leads nowhere)"},
        BrokenCase{"reference with an empty name in its path",
                   R"({"name": "A", "components": [{"class": "Holder", "Object": "A/"}]})",
                   R"(: object "A": Holder.Object: the path "A/" leads nowhere)"},
        BrokenCase{"unknown object key", R"({"name": "A", "positon": [0, 0, 0]})",
                   R"(: object "A": positon: unknown key)"},
        BrokenCase{"unknown camera key", R"({"name": "A", "camera": {"fov": 60}})",
                   R"(: object "A": camera.fov: unknown key)"},
        BrokenCase{"unknown trigger key", R"({"name": "A", "trigger": {"size": [1, 1, 1], "shape": "box"}})",
                   R"(: object "A": trigger.shape: unknown key)"},
        BrokenCase{"flat body", R"({"name": "A", "body": {"size": [1, 0, 1]}})",
                   R"(: object "A": body.size: every side must be above 0)"},
        BrokenCase{"unknown document key", R"({"objects": [], "lights": []})", ": lights: unknown key"},
        BrokenCase{"duplicate names", R"({"name": "First"})",
                   R"(: object "First": name: another object here has the same name)"},
        BrokenCase{"duplicate child names", R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})",
                   R"(: object "A/B": name: another object here has the same name)"},
        BrokenCase{"object without name", R"({"name": "A", "children": [{"on": true}]})",
                   R"(: object "A": name: every object needs a non-empty name)"},
        BrokenCase{"binding without class", R"({"name": "A", "button": ["First.ping"]})",
                   R"(: object "A": button: "First.ping" is not PATH:CLASS.ACTION)"},
        BrokenCase{"binding that leads nowhere", R"({"name": "A", "button": ["Nowhere:Probe.ping"]})",
                   R"(: object "A": button: the path "Nowhere" leads nowhere)"},
        BrokenCase{"binding to a class the object lacks", R"({"name": "A", "button": ["First:Actor.ping"]})",
                   R"(: object "A": button: "First" has no component Actor)"},
        BrokenCase{"binding to an unknown action", R"({"name": "A", "button": ["First:Probe.pong"]})",
                   R"(: object "A": button: Probe has no action "pong")"}));

// A switch that a handler requested into a broken scene fails the frame and keeps the old scene.
TEST(SceneFile, ABrokenSceneSwitchedToKeepsTheOldScene) {
    TestWorld world;
    world.addScene("from",
                   R"({"objects": [{"name": "L", "components": [{"class": "Actor", "Scene": "broken"}]}]})");
    world.addScene("broken", R"({"objects": [{"name": "B", "components": [{"class": "Probe", "Name": "b"},
        {"class": "Nope"}]}]})");
    world.open("from");
    world.call("L", "Actor", "switchScene");
    EXPECT_THROW(world.frames(1), SceneError);
    EXPECT_EQ(world.engine().sceneName(), "from");
    EXPECT_FALSE(world.logged("b.onCreate"));
}

}  // namespace
}  // namespace carsim
