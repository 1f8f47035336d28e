#include <gtest/gtest.h>

#include "engine/frame_snapshot.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// A showroom that one of two screens lists, a wall that no screen lists, and a question over them.
constexpr const char* kShowroom = R"({"objects": [
    {"name": "Cam", "camera": {"main": true, "far": 500}},
    {"name": "Screens", "children": [
        {"name": "Garage", "screen": {"shows": ["Floor", "Car"]}},
        {"name": "Story", "on": false, "screen": {}}]},
    {"name": "ToStory", "label": "x", "button": ["Screens/Story:screen.show"]},
    {"name": "Question", "label": "?", "message": true},
    {"name": "Floor", "visual": {"size": [10, 1, 10], "color": [0.1, 0.1, 0.1]}},
    {"name": "Wall", "solid": {"size": [1, 5, 10], "color": [0.2, 0.2, 0.2]}},
    {"name": "Car", "tag": "Player", "position": [0, 5, 0], "body": {"size": [2, 1, 4]}, "car": {},
     "children": [{"name": "Paint", "visual": {"size": [2, 1, 4], "color": [0.3, 0.3, 0.3]}}]}]})";

// The colours of the parts, in the order the snapshot has them, and the car each lies in.
std::vector<std::pair<float, int>> parts(const FrameSnapshot& snapshot) {
    std::vector<std::pair<float, int>> found;
    for (const SnapshotPart& part : snapshot.parts) found.emplace_back(part.look->colour.x, part.car);
    return found;
}

// The snapshot after the first frame of a scene.
FrameSnapshot afterFirstFrame(TestWorld& world, const char* name, const char* scene) {
    world.addScene(name, scene);
    world.open(name);
    world.frames(1);
    return snapshotOf(world.engine());
}

TEST(FrameSnapshot, HoldsWhatTheScreenOnShowsAndNoMessageHidesTheWorld) {
    TestWorld world;
    FrameSnapshot snapshot = afterFirstFrame(world, "showroom", kShowroom);
    EXPECT_EQ(parts(snapshot), (std::vector<std::pair<float, int>>{{0.1f, -1}, {0.2f, -1}, {0.3f, 0}}));
    ASSERT_EQ(snapshot.cars.size(), 1u);
    EXPECT_TRUE(snapshot.cars[0].shown);
    EXPECT_TRUE(snapshot.cars[0].paintedInside);
    EXPECT_EQ(snapshot.cars[0].player, 0);
    EXPECT_EQ(snapshot.cameras.size(), 1u);

    // The screen that lists neither the floor nor the car: only the wall stays, and the car is still
    // there to be followed, though it is not drawn.
    world.click("ToStory");
    world.frames(1);
    takeSnapshot(world.engine(), false, snapshot);
    EXPECT_EQ(parts(snapshot), (std::vector<std::pair<float, int>>{{0.2f, -1}}));
    ASSERT_EQ(snapshot.cars.size(), 1u);
    EXPECT_FALSE(snapshot.cars[0].shown);
}

// A body that a player drives, with or without a car of the physics: painted by what lies inside it,
// else drawn as its body; only a car's parts follow its wheels.
TEST(FrameSnapshot, APlayersBodyIsPaintedByWhatLiesInsideIt) {
    TestWorld world;
    world.addScene("bodies", R"({"objects": [
        {"name": "Walker", "tag": "Player", "body": {"size": [1, 2, 1]},
         "children": [{"name": "Coat", "visual": {"size": [1, 2, 1], "color": [0.4, 0.4, 0.4]}}]},
        {"name": "Bare", "tag": "Player", "position": [5, 0, 0], "body": {"size": [1, 2, 1]}}]})");
    world.open("bodies");
    const FrameSnapshot snapshot = snapshotOf(world.engine());
    ASSERT_EQ(snapshot.cars.size(), 2u);
    EXPECT_TRUE(snapshot.cars[0].paintedInside);
    EXPECT_FALSE(snapshot.cars[1].paintedInside);
    EXPECT_EQ(parts(snapshot), (std::vector<std::pair<float, int>>{{0.4f, -1}}));
}

TEST(FrameSnapshot, ANewSceneHasANewNumberAndNoSceneIsEmpty) {
    TestWorld world;
    const FrameSnapshot none = snapshotOf(world.engine());
    EXPECT_FALSE(none.hasScene);
    EXPECT_TRUE(none.parts.empty());
    world.addScene("showroom", kShowroom);
    world.open("showroom");
    const long long first = snapshotOf(world.engine()).scene;
    world.open("showroom");
    EXPECT_EQ(snapshotOf(world.engine()).scene, first + 1);
}

// The entry and buttons of a form, one of them on a screen that is off, and one entry turned off.
constexpr const char* kForm = R"({"objects": [
    {"name": "Screens", "children": [
        {"name": "Form", "screen": {}, "children": [
            {"name": "Name", "input": ""},
            {"name": "Done", "label": "تمام", "button": ["Screens/Thanks:screen.show"]}]},
        {"name": "Thanks", "on": false, "screen": {}, "children": [{"name": "Said", "label": "ممنون"}]}]},
    {"name": "Hidden", "on": false, "input": ""}]})";

const UiItem* itemOfKind(const FrameSnapshot& snapshot, ItemKind kind) {
    for (const UiBlock& block : snapshot.blocks)
        for (const UiItem& item : block)
            if (item.kind == kind) return &item;
    return nullptr;
}

// A front end presses and types by the ids of the snapshot's items: the entry shows its text shaped
// and keeps it as typed; an entry that is off takes nothing; and once the scene has gone, its ids
// name nothing, even though the new scene has objects in the same places.
TEST(FrameSnapshot, ItsItemsAreNamedByIdsThatLastAsLongAsTheirScene) {
    TestWorld world;
    FrameSnapshot snapshot = afterFirstFrame(world, "form", kForm);
    ASSERT_TRUE(itemOfKind(snapshot, ItemKind::input) && itemOfKind(snapshot, ItemKind::button));
    const ItemId name = itemOfKind(snapshot, ItemKind::input)->id;
    const ItemId done = itemOfKind(snapshot, ItemKind::button)->id;
    EXPECT_EQ(world.engine().pathOf(name), "Screens/Form/Name");
    EXPECT_EQ(world.engine().pathOf(done), "Screens/Form/Done");

    EXPECT_TRUE(world.engine().type(name, "سلام"));
    EXPECT_FALSE(world.engine().type(done, "x"));  // a button is no entry
    EXPECT_FALSE(world.engine().type(world.engine().idOf(world.object("Hidden")), "x"));
    EXPECT_EQ(world.object("Hidden").input()->text(), "");
    takeSnapshot(world.engine(), false, snapshot);
    const UiItem& typed = *itemOfKind(snapshot, ItemKind::input);
    EXPECT_EQ(typed.typed, "سلام");
    EXPECT_EQ(typed.text, world.engine().services().shaper.shape("سلام", ShapeOptions{}));
    EXPECT_NE(typed.text, typed.typed);

    world.engine().click(done);
    world.frames(1);
    EXPECT_TRUE(world.object("Screens/Thanks").isActive());

    world.addScene("again", kForm);  // the same objects, in a scene whose screens start afresh
    world.open("again");
    world.engine().click(done);
    world.frames(1);
    EXPECT_FALSE(world.object("Screens/Thanks").isActive());
    EXPECT_EQ(world.engine().pathOf(done), "");
    EXPECT_FALSE(world.engine().type(name, "x"));
    EXPECT_EQ(world.object("Screens/Form/Name").input()->text(), "");
}

}  // namespace
}  // namespace carsim
