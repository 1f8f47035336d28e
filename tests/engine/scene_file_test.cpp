/*
 * Feeds JSON scene texts to a fresh TestWorld for each case and checks both what a good text
 * builds and how a bad one is refused. Good scenes are read back through the nodes' parts or
 * through the line a Holder logs while the scene opens. Bad ones must throw SceneError from the
 * load, and the tables give the words expected after the file's name. Most of those checks strip
 * the line and column first with withoutPlaces; the last test keeps them and compares the whole
 * list of faults. The refusal checks that open a good scene first also require that it stays the
 * current one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

using ::testing::EndsWith;

// Every kind of part and reference a scene file can give, read back by a Holder at its onCreate.
TEST(SceneFile, SetsFieldsAndResolvesEveryKindOfReference) {
    TestWorld world;
    // A reference is a path of object names from the top of the scene, joined by "/", so the Clock
    // inside HUD is "HUD/Clock". What the Holder takes from the object depends on the field: its
    // tag, its label, its camera and so on. The second Holder sets nothing and shows the values a
    // component starts with.
    world.addScene("full", R"({"objects": [
        {"name": "HUD", "children": [
            {"name": "Clock", "label": "00:00"},
            {"name": "Pause", "button": []},
            {"name": "Entry", "input": "name"},
            {"name": "Picture", "image": "ads/banner.png"},
            {"name": "NoPicture", "image": ""}]},
        {"name": "Cam", "camera": {"main": true, "far": 500}},
        {"name": "Car", "tag": "Player", "on": false},
        {"name": "Logic", "components": [
            {"class": "Probe", "Name": "target"},
            {"class": "Holder", "Whole": 3, "Flag": true, "Words": "hi", "Vector": [1, 2.5, -3],
             "Object": "Car", "Label": "HUD/Clock", "Camera": "Cam", "Button": "HUD/Pause", "Input": "HUD/Entry",
             "Image": "HUD/Picture", "Other": "Logic"},
            {"class": "Holder"}]}]})");
    // No frames are run after this: the lines checked below are logged by the onCreate handlers,
    // which run inside open.
    world.open("full");
    // The values stand in the order number, whole, flag, words, vector, then object, label,
    // camera, button, input and image. Number is not given in the scene and keeps its 0.5. The
    // object is shown by its tag Player, which also proves that a reference to an object that is
    // off still resolves, and the camera by its far distance of 500.
    EXPECT_TRUE(world.logged("holder 0.5 3 true hi 1,2.5,-3 Player 00:00 500 button name ads/banner.png"));
    // Other has no place in the holder line. This entry shows it was resolved: "Logic" names only
    // an object, and the component found on it is the Probe whose Name is "target".
    EXPECT_TRUE(world.logged("target.ping"));
    EXPECT_TRUE(world.logged("holder 0.5 0 false none 0,0,0 - - - - - -"));  // unset fields keep their values
    // The scene gives this camera only main and far, so depth and aspect must come from elsewhere
    // than the file. The aspect is compared exactly, which holds because 16.0f / 9.0f is the same
    // float wherever it is computed that way.
    const CameraPart& camera = *world.object("Cam").cameraPart();
    EXPECT_EQ(camera.depth(), 0);
    EXPECT_EQ(camera.aspect(), 16.0f / 9.0f);
    // Only Car says "on": false; an object without the key, such as HUD, is on.
    EXPECT_FALSE(world.object("Car").isOn());
    EXPECT_TRUE(world.object("HUD").isOn());
}

// The physics parts keep what the file gives, and the defaults of docs/scene-format.md otherwise.
TEST(SceneFile, ReadsThePhysicsParts) {
    TestWorld world;
    world.addScene("physics", R"({"objects": [
        {"name": "Road", "solid": {"size": [4, 1, 20]}},
        {"name": "Water", "visual": {"size": [9, 0.1, 9], "color": [0, 0.25, 1]}},
        {"name": "Car", "tag": "Player", "body": {"size": [2, 1.5, 4]}, "car": {"mass": 900, "maxSteer": 25}},
        {"name": "Missile", "motion": {"velocity": [0, 0, -12], "after": 2}},
        {"name": "Course", "course": [[0, 0, 5], [1, 2, 30]]}]})");
    world.open("physics");
    const Node& road = world.object("Road");
    // The file gives Road a size but no colour, so the size is its own and the grey of 0.6 is the
    // default. The key is "color" in the file while the field is colour. A solid is drawn by
    // itself and does not get a visual part as well.
    EXPECT_EQ(road.solid()->size, (Vec3{4, 1, 20}));
    EXPECT_EQ(road.solid()->colour, (Vec3{0.6f, 0.6f, 0.6f}));
    EXPECT_FALSE(road.visual());
    EXPECT_EQ(world.object("Water").visual()->colour, (Vec3{0, 0.25f, 1}));
    const CarBuild& car = *world.object("Car").car();
    // Mass and maxSteer come from the file and the other four are defaults. Comparing them as one
    // vector lets a failure print all six at once. The default wheel radius of 0.4 is acceptable
    // here because it is below half the body's height, 1.5 / 2 = 0.75, and half its length, 4 / 2
    // = 2; a lower body could make the same default a fault.
    EXPECT_EQ(
        std::vector({car.mass, car.maxSteer, car.topSpeed, car.engineForce, car.brakeForce, car.wheelRadius}),
        std::vector({900.0f, 25.0f, 30.0f, 6000.0f, 12000.0f, 0.4f}));
    // Velocity and after are given; spin is not and must be zero rather than left unset.
    const Motion& motion = *world.object("Missile").motion();
    EXPECT_EQ(motion.velocity, (Vec3{0, 0, -12}));
    EXPECT_EQ(motion.spin, (Vec3{}));
    EXPECT_EQ(motion.after, 2);
    EXPECT_EQ(world.object("Course").course(), (std::vector<Vec3>{{0, 0, 5}, {1, 2, 30}}));
    // Compares addresses: the scene must hand out the very node that holds the course, not another
    // with equal points.
    EXPECT_EQ(world.engine().scene()->firstActiveCourse(), &world.object("Course"));
}

// A message without the line and column after the file's name: these tables are about the words.
std::string withoutPlaces(const std::string& message) {
    return std::regex_replace(message, std::regex(R"(\.json:\d+:\d+)"), ".json");
}

// The members are pointers to string literals, which live as long as the program, so copying a
// case into the parameter list is cheap and leaves nothing dangling.
struct BrokenCase {
    const char* what;
    const char* objects;  // objects after a first one, or a whole document starting {"objects"
    const char* message;  // what follows the file's path
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing case would be shown as the raw bytes of its three pointers
// instead of its description.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

// Several instantiations below share this one suite and its single test body; each only adds a
// table of cases under its own prefix. A new refusal needs a new row and no new code.
class BrokenSceneFile : public ::testing::TestWithParam<BrokenCase> {};

// The load fails as a whole, naming file, object and field; the scene that was open stays and
// nothing of the broken one runs.
TEST_P(BrokenSceneFile, IsRefusedAsAWholeNamingFileObjectAndField) {
    const BrokenCase& c = GetParam();
    TestWorld world;
    // This scene is opened first so that there is something to keep. Without it the check on
    // sceneName at the end could not tell a preserved scene from none at all.
    world.addScene("good",
                   R"({"objects": [{"name": "G", "components": [{"class": "Probe", "Name": "good"}]}]})");
    // Most cases are one object, such as {"name": "A"}, and are put after an object First that
    // carries a Probe. First gives the cases something real to refer to, as in "First:Probe.ping",
    // and its Probe would log if any part of the scene ran. A text that starts with {"objects" is
    // used untouched, which matters for faults of the document itself: in {"objects": [} the stray
    // brace is character 14, the column the expected message states.
    const std::string text = std::string_view(c.objects).starts_with(R"({"objects")")
                                 ? c.objects
                                 : std::string(R"({"objects": [{"name": "First",
        "components": [{"class": "Probe", "Name": "broken"}]}, )") +
                                       c.objects + "]}";
    world.addScene("broken", text);
    world.open("good");
    try {
        world.open("broken");
        // ADD_FAILURE does not stop the test, so the checks after the try block still run and tell
        // whether the old scene was replaced. An exception of another type is not caught here and
        // fails the test by itself.
        ADD_FAILURE() << "the broken scene loaded";
    } catch (const SceneError& e) {
        // Only the end is compared, from the file's name on, so the folder in front of it does not
        // matter. The words after the name must match to the last character, suggestions such as
        // (did you mean "Name"?) included.
        EXPECT_THAT(withoutPlaces(e.what()), EndsWith(std::string("/broken.json") + c.message));
    }
    EXPECT_EQ(world.engine().sceneName(), "good");
    // "broken" here is the Name of the Probe in First, not the scene's name. First is a valid
    // object that comes before the faulty one, so its handler would be the first to run if the
    // scene were started piece by piece.
    EXPECT_FALSE(world.logged("broken.onCreate"));
}

// Some rows mark an exact boundary. 3000000000 is above 2147483647, the largest signed 32-bit
// value, though it would fit an unsigned one, and it gets the same words as the fraction 1.5. "A/"
// ends in an empty name and so leads nowhere, although A itself exists. A suggestion comes only
// when a known name is near: "positon" gets "position", while "fov" gets none.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BrokenSceneFile,
    ::testing::Values(
        BrokenCase{"unknown class", R"({"name": "A", "components": [{"class": "Nope"}]})",
                   R"(: object "A": class: unknown class "Nope")"},
        BrokenCase{"component without class", R"({"name": "A", "components": [{"Name": "x"}]})",
                   R"(: object "A": components: each component needs a "class")"},
        BrokenCase{"unknown field", R"({"name": "A", "children": [{"name": "B",
                   "components": [{"class": "Probe", "Nme": "x"}]}]})",
                   R"(: object "A/B": Probe.Nme: unknown field (did you mean "Name"?))"},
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
                   R"(: object "A": positon: unknown key (did you mean "position"?))"},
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
                   R"(: object "A": button: Probe has no action "pong" (did you mean "ping"?))"},
        BrokenCase{"showing an object that is not a screen",
                   R"({"name": "A", "button": ["First:screen.show"]})",
                   R"(: object "A": button: "First" is not a screen)"},
        BrokenCase{"an unknown action of a screen",
                   R"({"name": "A", "screen": {}, "button": ["A:screen.hide"]})",
                   R"(: object "A": button: screen has no action "hide")"},
        BrokenCase{"a screen's way up that leads nowhere", R"({"name": "A", "screen": {"up": "Nowhere"}})",
                   R"(: object "A": screen.up: the path "Nowhere" leads nowhere)"},
        BrokenCase{"an unknown key of a screen", R"({"name": "A", "screen": {"back": "First"}})",
                   R"(: object "A": screen.back: unknown key)"},
        BrokenCase{"a cycle without what it follows", R"({"name": "A", "cycle": {}})",
                   R"(: object "A": cycle: must be an object with "follows")"},
        BrokenCase{"not JSON", R"({"objects": [})",
                   ": not valid JSON: [json.exception.parse_error.101] "
                   "parse error at line 1, column 14: syntax error while parsing value - unexpected '}'; "
                   "expected '[', '{', or a literal"}));

// The physics keys: geometry, cars, movers and courses.
INSTANTIATE_TEST_SUITE_P(
    PhysicsRefusals, BrokenSceneFile,
    ::testing::Values(
        BrokenCase{"solid without size", R"({"name": "A", "solid": {"color": [1, 1, 1]}})",
                   R"(: object "A": solid.size: missing)"},
        BrokenCase{"colour beyond 1", R"({"name": "A", "visual": {"size": [1, 1, 1], "color": [1, 2, 0]}})",
                   R"(: object "A": visual.color: every part must be from 0 to 1)"},
        BrokenCase{
            "unknown surface", R"({"name": "A", "solid": {"size": [1, 1, 1], "surface": "lava"}})",
            R"(: object "A": solid.surface: must be one of plain, road, ground, water, concrete, building)"},
        BrokenCase{
            "model outside content", R"({"name": "A", "visual": {"size": [1, 1, 1], "model": "../car.glb"}})",
            R"(: object "A": visual.model: must name a file inside content/ (a relative path without ".."))"},
        BrokenCase{"model not a text", R"({"name": "A", "visual": {"size": [1, 1, 1], "model": 3}})",
                   R"(: object "A": visual.model: must be a text)"},
        BrokenCase{"solid and visual",
                   R"({"name": "A", "solid": {"size": [1, 1, 1]}, "visual": {"size": [1, 1, 1]}})",
                   R"(: object "A": visual: an object is drawn as a solid or as a visual, not both)"},
        BrokenCase{"car without body", R"({"name": "A", "car": {}})",
                   R"(: object "A": car: a car needs a body on the same object)"},
        BrokenCase{"solid car",
                   R"({"name": "A", "body": {"size": [2, 1, 4]}, "car": {}, "solid": {"size": [1, 1, 1]}})",
                   R"(: object "A": solid: a car's body is its collider)"},
        BrokenCase{"moving car", R"({"name": "A", "body": {"size": [2, 1, 4]}, "car": {}, "motion": {}})",
                   R"(: object "A": motion: a car moves by its own physics)"},
        BrokenCase{"unknown car key", R"({"name": "A", "body": {"size": [2, 1, 4]}, "car": {"colour": 1}})",
                   R"(: object "A": car.colour: unknown key)"},
        BrokenCase{"weightless car", R"({"name": "A", "body": {"size": [2, 1, 4]}, "car": {"mass": 0}})",
                   R"(: object "A": car.mass: must be above 0)"},
        BrokenCase{"steering a quarter turn",
                   R"({"name": "A", "body": {"size": [2, 1, 4]}, "car": {"maxSteer": 90}})",
                   R"(: object "A": car.maxSteer: must be below 90)"},
        BrokenCase{
            "wheels taller than the car",
            R"({"name": "A", "body": {"size": [2, 1, 4]}, "car": {"wheelRadius": 0.5}})",
            R"(: object "A": car.wheelRadius: must be below half the body's height and half its length)"},
        BrokenCase{"mover that starts before the scene", R"({"name": "A", "motion": {"after": -1}})",
                   R"(: object "A": motion.after: must be 0 or more)"},
        BrokenCase{"empty course", R"({"name": "A", "course": []})",
                   R"(: object "A": course: must be an array of [x, y, z] points)"},
        BrokenCase{"course point of two numbers", R"({"name": "A", "course": [[0, 0, 0], [1, 2]]})",
                   R"(: object "A": course: must be an array of three numbers)"},
        BrokenCase{"placing nothing", R"({"name": "A", "places": "Car"})",
                   R"(: object "A": places: the path "Car" leads nowhere)"},
        BrokenCase{"placing what holds the placer",
                   R"({"name": "A", "children": [{"name": "B", "places": "A"}]})",
                   R"(: object "A/B": places: an object cannot place itself or what holds it)"},
        BrokenCase{"placing by a number", R"({"name": "A", "places": 1})",
                   R"(: object "A": places: must be a text)"}));

// Numbers that a 32-bit float cannot hold, in every kind of number field, and one that not even
// the JSON reader's double holds.
INSTANTIATE_TEST_SUITE_P(
    NumbersOutOfRange, BrokenSceneFile,
    ::testing::Values(
        BrokenCase{"a number beyond a double", R"({"name": "A", "position": [1e400, 0, 0]})",
                   R"(: object "A": position: the number 1e400 is out of range)"},
        BrokenCase{"a field beyond a double",
                   R"({"name": "A", "components": [{"class": "Holder", "Number": -1e400}]})",
                   R"(: object "A": Holder.Number: the number -1e400 is out of range)"},
        BrokenCase{"a number field beyond a float",
                   R"({"name": "A", "components": [{"class": "Holder", "Number": 1e39}]})",
                   R"(: object "A": Holder.Number: must be a number within ±3.4e38 (a 32-bit float))"},
        BrokenCase{"a vector field beyond a float",
                   R"({"name": "A", "components": [{"class": "Holder", "Vector": [0, -1e39, 0]}]})",
                   R"(: object "A": Holder.Vector: must be a number within ±3.4e38 (a 32-bit float))"},
        BrokenCase{"a rotation beyond a float", R"({"name": "A", "rotation": [0, 0, 3.5e38]})",
                   R"(: object "A": rotation: must be a number within ±3.4e38 (a 32-bit float))"},
        BrokenCase{"a trigger beyond a float", R"({"name": "A", "trigger": {"size": [1e39, 1, 1]}})",
                   R"(: object "A": trigger.size: must be a number within ±3.4e38 (a 32-bit float))"},
        BrokenCase{"a camera value beyond a float", R"({"name": "A", "camera": {"far": 1e39}})",
                   R"(: object "A": camera.far: must be a number within ±3.4e38 (a 32-bit float))"},
        // Half a float's step above the largest float: it would round to infinity.
        BrokenCase{"a number that rounds to infinity", R"({"name": "A", "camera": {"far": 3.4028236e38}})",
                   R"(: object "A": camera.far: must be a number within ±3.4e38 (a 32-bit float))"}));

// A key given twice would otherwise let the last one win unseen.
INSTANTIATE_TEST_SUITE_P(
    RepeatedKeys, BrokenSceneFile,
    ::testing::Values(
        BrokenCase{"a second objects", R"({"objects": [{"name": "A"}], "objects": []})",
                   ": objects: the key appears twice"},
        BrokenCase{"a second name", R"({"name": "A", "on": true, "name": "B"})",
                   R"(: object "A": name: the key appears twice)"},
        BrokenCase{"a second class",
                   R"({"name": "A", "components": [{"class": "Probe", "class": "Holder"}]})",
                   R"(: object "A": class: the key appears twice)"},
        BrokenCase{"a field given twice",
                   R"({"name": "A", "components": [{"class": "Holder", "Number": 1, "Number": 2}]})",
                   R"(: object "A": Holder.Number: the key appears twice)"},
        BrokenCase{"a camera key given twice", R"({"name": "A", "camera": {"far": 1, "far": 2}})",
                   R"(: object "A": camera.far: the key appears twice)"},
        BrokenCase{"a second list of children",
                   R"({"name": "A", "children": [{"name": "B"}], "children": []})",
                   R"(: object "A": children: the key appears twice)"}));

// A picture lies inside content/, whatever the path says.
INSTANTIATE_TEST_SUITE_P(
    ImagesOutsideTheContent, BrokenSceneFile,
    ::testing::Values(
        BrokenCase{"an absolute path", R"({"name": "A", "image": "/etc/passwd"})",
                   R"(: object "A": image: must name a file inside content/ (a relative path without ".."))"},
        BrokenCase{"a path up and out", R"({"name": "A", "image": "ads/../../secret.png"})",
                   R"(: object "A": image: must name a file inside content/ (a relative path without ".."))"},
        BrokenCase{"an empty part", R"({"name": "A", "image": "ads//banner.png"})",
                   R"(: object "A": image: must name a file inside content/ (a relative path without ".."))"},
        BrokenCase{
            "a folder", R"({"name": "A", "image": "ads/"})",
            R"(: object "A": image: must name a file inside content/ (a relative path without ".."))"}));

// Zero or a negative count gives an empty text; nestedObjects relies on this for a depth of 1,
// where nothing surrounds the innermost object.
std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// `depth` objects named A, each inside the one before; `innermost` is the last one's other keys.
std::string nestedObjects(int depth, std::string_view innermost = "") {
    // There are depth - 1 openings and as many closings around one last object. A depth of 2 gives
    // {"objects": [{"name": "A", "children": [{"name": "A"}]}]}. Depth must be at least 1, since
    // the last object is written in any case. The innermost text follows directly after the name,
    // so it has to begin with a comma. Using the same name throughout is allowed because names
    // need to differ only among siblings.
    return R"({"objects": [)" + repeated(R"({"name": "A", "children": [)", depth - 1) + R"({"name": "A")" +
           std::string(innermost) + "}" + repeated("]}", depth - 1) + "]}";
}

std::string loadError(std::string_view text) {
    TestWorld world;
    world.addScene("deep", text);
    try {
        world.open("deep");
    } catch (const SceneError& e) {
        // The return type is a string, so the message is copied before the exception is destroyed
        // at the end of the handler.
        return e.what();
    }
    // This text cannot match an ending that starts with "/deep.json", so a scene that loads by
    // mistake fails the caller's check with a readable reason.
    return "the scene loaded";
}

// A nesting deeper than the limits is refused by the reader before it builds anything, so no depth
// of nesting exhausts the stack or costs memory out of proportion; the message still names the object.
TEST(SceneFile, NestingBeyondTheLimitsIsRefusedNamingTheObject) {
    const std::string tooDeep = ": nested more than 80 arrays and objects deep";
    // The path has exactly kObjectNestingLimit names: one fewer "A/" than the limit, then the last
    // "A". It names the deepest object still allowed, whose children key is the fault. The scene
    // one level too deep and the one of fifty thousand levels therefore give the same message.
    const std::string tooManyLevels = R"(: object ")" + repeated("A/", kObjectNestingLimit - 1) +
                                      R"(A": children: objects nest at most 32 deep)";
    // The document, its list and the object take three levels, so the first bracket of a position
    // is level 4 and the limit of 80 is passed long before the 100000th. In the field case the
    // value starts at level 6 and its 100 objects reach level 105. The second case puts the name
    // after the deep value: the reader has to get past that value and find the name before it can
    // word the message.
    const struct {
        const char* what;
        std::string text, message;
    } cases[] = {
        {"arrays in a position",
         R"({"objects": [{"name": "A", "position": )" + repeated("[", 100000) + repeated("]", 100000) + "}]}",
         R"(: object "A": position)" + tooDeep},
        {"arrays before the name",
         R"({"objects": [{"position": )" + repeated("[", 100000) + repeated("]", 100000) +
             R"(, "name": "B"}]})",
         R"(: object "B": position)" + tooDeep},
        {"objects in a field",
         R"({"objects": [{"name": "A", "components": [{"class": "Holder", "Vector": )" +
             repeated(R"({"x": )", 100) + "0" + repeated("}", 100) + "}]}]}",
         R"(: object "A": Holder.Vector)" + tooDeep},
        {"fifty thousand objects", nestedObjects(50000), tooManyLevels},
        {"one object too deep", nestedObjects(kObjectNestingLimit + 1), tooManyLevels},
    };
    for (const auto& c : cases)
        EXPECT_THAT(withoutPlaces(loadError(c.text)), EndsWith("/deep.json" + c.message)) << c.what;
}

// Scenes at the limits load whole, their values read as a Holder logs them.
TEST(SceneFile, ScenesAtTheLimitsLoad) {
    // Both limits must fit together. The n-th nested object sits at level 2n + 1 of the JSON, so
    // the 32nd is at 65, its component at 67 and the Vector array at 68, still under 80. The
    // number 1e-50 lies below the smallest float above zero, and the logged 0 instead of the
    // default 0.5 shows it was really set. The largest float is about 3.40282347e38, which the log
    // shortens to seven digits, 3.402823E+38.
    const struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        // A number too small for a float reads as 0.
        {"the deepest objects the limits allow, their deepest value included",
         nestedObjects(kObjectNestingLimit, R"(, "components": [{"class": "Holder",
            "Vector": [1, 2, 3], "Number": 1e-50}])"),
         "holder 0 0 false none 1,2,3 - - - - - -"},
        // The documents give the bound as the largest float's shortest text.
        {"the largest floats' shortest text", R"({"objects": [{"name": "A", "components": [{"class": "Holder",
            "Vector": [3.4028235e38, -3.4028235e38, 0]}]}]})",
         "holder 0.5 0 false none 3.402823E+38,-3.402823E+38,0 - - - - - -"},
    };
    for (const auto& c : cases) {
        // Adds the case's description to a failure of either check below, which otherwise would
        // not say which scene it was about.
        SCOPED_TRACE(c.what);
        TestWorld world;
        world.addScene("limits", c.text);
        world.open("limits");
        EXPECT_EQ(world.engine().sceneName(), "limits");
        // A scene name alone would not show that the deepest object was built; the log line can
        // come only from the Holder inside it.
        EXPECT_TRUE(world.logged(c.logged));
    }
}

// A switch that a handler requested into a broken scene fails the frame and keeps the old scene.
TEST(SceneFile, ABrokenSceneSwitchedToKeepsTheOldScene) {
    TestWorld world;
    world.addScene("from",
                   R"({"objects": [{"name": "L", "components": [{"class": "Actor", "Scene": "broken"}]}]})");
    // The valid Probe stands before the unknown class on the same object, so a load that created
    // components as it read them would log b.onCreate before it met the fault.
    world.addScene("broken", R"({"objects": [{"name": "B", "components": [{"class": "Probe", "Name": "b"},
        {"class": "Nope"}]}]})");
    world.open("from");
    // The handler only requests the switch, and the scene is loaded during the next frame. That is
    // why the exception is expected from frames and not from this call.
    world.call("L", "Actor", "switchScene");
    EXPECT_THROW(world.frames(1), SceneError);
    EXPECT_EQ(world.engine().sceneName(), "from");
    EXPECT_FALSE(world.logged("b.onCreate"));
}

// Every fault of a file is told, each at its line and column (in characters), with the nearest known
// name for a misspelt one; what the reader skipped is not told again by the builder.
TEST(SceneFile, EveryFaultIsToldAtItsPlace) {
    // These texts are ordinary literals with explicit line ends because every space counts for the
    // columns. A misspelt key is placed at its opening quote: "positon" follows two spaces and 14
    // characters, hence 2:17. A field's bad reference is placed at the field's key, but a binding
    // or a kept path at its own entry in the list. The four Persian letters count as four columns,
    // so the second "on" is at 43, where counting UTF-8 bytes would give 47.
    const struct {
        const char* what;
        const char* text;
        std::vector<std::string> faults;  // after the file's path
    } cases[] = {
        {"three objects, three faults",
         "{\"objects\": [\n"
         "  {\"name\": \"A\", \"positon\": [0, 0, 0]},\n"
         "  {\"name\": \"B\", \"components\": [{\"class\": \"Probe\", \"Nmae\": \"x\"}]},\n"
         "  {\"name\": \"C\", \"components\": [{\"class\": \"Prob\"}]}\n"
         "]}",
         {R"(:2:17: object "A": positon: unknown key (did you mean "position"?))",
          R"(:3:51: object "B": Probe.Nmae: unknown field (did you mean "Name"?))",
          R"(:4:33: object "C": class: unknown class "Prob" (did you mean "Probe"?))"}},
        {"a reference and a binding that lead nowhere, near a real path",
         "{\"objects\": [{\"name\": \"HUD\", \"children\": [{\"name\": \"Clock\", \"label\": \"\"}]},\n"
         " {\"name\": \"Logic\", \"components\": [{\"class\": \"Holder\", \"Label\": \"HUD/Clok\"}],\n"
         "  \"button\": [\"Logik:Probe.ping\"]}]}",
         {R"(:2:55: object "Logic": Holder.Label: the path "HUD/Clok" leads nowhere (did you mean "HUD/Clock"?))",
          R"(:3:14: object "Logic": button: the path "Logik" leads nowhere (did you mean "Logic"?))"}},
        {"a repeated key and a bad value in one object, a column after Persian text",
         "{\"objects\": [{\"name\": \"ساعت\", \"on\": true, \"on\": 1, \"tag\": 3}]}",
         {R"(:1:43: object "ساعت": on: the key appears twice)",
          R"(:1:52: object "ساعت": tag: must be a text)"}},
        {"a number out of range is told once, not again as a short vector",
         "{\"objects\": [{\"name\": \"A\",\n  \"position\": [1e400, 0, 0]}]}",
         {R"(:2:16: object "A": position: the number 1e400 is out of range)"}},
        {"a screen's table of the wrong shape or with a cell not a path, a kept path that leads nowhere, a "
         "swatch out of range",
         "{\"objects\": [{\"name\": \"Label\", \"label\": \"a\"},\n"
         " {\"name\": \"S\", \"screen\": {\"rows\": [\"Label\"], \"keeps\": [\"Lable\"]}},\n"
         " {\"name\": \"T\", \"screen\": {\"rows\": [[[\"Label\", 3]]]}},\n"
         " {\"name\": \"U\", \"swatch\": [2, 0, 0]}]}",
         {R"(:2:27: object "S": screen.rows: must be an array of rows, each an array of cells (a path or an array of paths))",
          R"(:3:27: object "T": screen.rows: must be a text)",
          R"(:4:16: object "U": swatch: every part must be from 0 to 1)",
          R"(:2:56: object "S": screen.keeps: the path "Lable" leads nowhere (did you mean "Label"?))"}},
        {"a syntax error alone",
         "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
         {":2:16: not valid JSON: [json.exception.parse_error.101] parse error at line 2, column 16: syntax "
          "error "
          "while parsing object key - unexpected '}'; expected string literal"}},
    };
    for (const auto& c : cases) {
        TestWorld world;
        world.addScene("faulty", c.text);
        try {
            world.open("faulty");
            ADD_FAILURE() << c.what << ": the scene loaded";
        } catch (const SceneError& e) {
            // Each fault is cut after "/faulty.json", which is 12 characters long, so what is left
            // starts with the colon before the line number, as in ":2:17: object".
            std::vector<std::string> told;
            for (const std::string& line : e.faults())
                told.push_back(line.substr(line.find("/faulty.json") + 12));
            // Comparing whole lists also catches a fault told twice or one too many. The repeated
            // "on" has the value 1, which is not a flag either, yet only the repetition may be
            // told; 1e400 likewise may not bring a second complaint about the vector.
            EXPECT_EQ(told, c.faults) << c.what;
        }
    }
}

}  // namespace
}  // namespace carsim
