/*
 * Checks components that move, turn or switch objects by stepping a tiny scene through a few
 * frames and comparing the outcome with values worked out by hand. Except in the trigger test,
 * openWith puts the component on a single object called Thing, and `at` reads back where it
 * stands. openWith asks for no frame, so the first call of frames also covers whatever a component
 * does as it begins.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

// `component` is spliced into the scene as text, so it has to be complete JSON, braces included.
void openWith(TestWorld& world, const std::string& component) {
    world.addScene("scene", R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}");
    world.open("scene");
}

Vec3 at(TestWorld& world) {
    return world.object("Thing").worldPosition();
}

TEST(Spinner, TurnsAboutItsVerticalAxisAtItsOwnSpeed) {
    const struct {
        const char* spinner;
        float degreesInTwoSeconds;
    } cases[] = {{"rotation", 10},
                 {"rotation1", 2},
                 {"rotation2", 1},
                 {"rotationofmission8", 10},
                 {"rotationofmission82", -30}};
    for (const auto& c : cases) {
        TestWorld world;
        openWith(world, R"({"class": ")" + std::string(c.spinner) + R"("})");
        world.frames(4, 0.5f);
        const float turned = world.object("Thing").localEuler().y;
        // The remainder folds the difference into -180 to 180, so a turn reported as 330 still
        // meets the expected -30: 330 + 30 is 360, which leaves 0.
        EXPECT_NEAR(std::remainder(turned - c.degreesInTwoSeconds, 360.0f), 0, 1e-3) << c.spinner;
    }
}

TEST(Shuttle, ReachesEachEndExactlyAndHeadsBack) {
    TestWorld world;
    openWith(world, R"({"class": "LerpExample"})");
    // Half a second leads to 0 and another half to 2, which is 4 units a second from a start at
    // -2. Quarter seconds are exact in binary, so these places can be compared exactly.
    world.frames(2, 0.25f);
    EXPECT_EQ(at(world), (Vec3{0, 0, 0}));
    world.frames(2, 0.25f);  // one second: the far end
    EXPECT_EQ(at(world), (Vec3{2, 0, 0}));
    world.frames(3, 0.3f);
    EXPECT_NEAR(at(world).x, 2 - 4 * 0.9f, 1e-5);
    // From -1.6 a further 4 * 0.3 would come to -2.8.
    world.frames(1, 0.3f);  // past the end: held exactly there
    EXPECT_EQ(at(world), (Vec3{-2, 0, 0}));
    world.frames(1, 0.25f);  // and back from it
    EXPECT_EQ(at(world), (Vec3{-1, 0, 0}));
}

TEST(MovingBox, TurnsBackFromWhereItStoodTheFrameBefore) {
    TestWorld world;
    openWith(world,
             R"({"class": "yeboxesade", "targetPos1": [0, 0, 0], "targetPos2": [10, 0, 0], "moveTime": 1})");
    world.frames(1, 0.4f);  // begins at targetPos1 and moves 0.4 of the way
    EXPECT_NEAR(at(world).x, 4, 1e-5);
    world.frames(1, 0.4f);
    EXPECT_NEAR(at(world).x, 8, 1e-5);
    world.frames(1, 0.4f);  // the leg is over: the box stands at 8 for the turning frame
    EXPECT_NEAR(at(world).x, 8, 1e-5);
    // A way back that began at targetPos2 would be at 5 here, not 4.
    world.frames(1, 0.5f);  // half way from 8 back to 0
    EXPECT_NEAR(at(world).x, 4, 1e-5);
}

TEST(Drifter, StartsHighAndDriftsAlongX) {
    TestWorld world;
    openWith(world, R"({"class": "MoveObject"})");
    // Half a second adds 0.5, so 1.5 means a start at x = 1.
    world.frames(1, 0.5f);
    EXPECT_EQ(at(world), (Vec3{1.5f, 100, 0}));
    world.frames(2, 0.5f);
    EXPECT_EQ(at(world), (Vec3{2.5f, 100, 0}));
}

TEST(LowGravityTrigger, SwapsTheCarAndKeepsItsGravityAcrossScenes) {
    TestWorld world;
    world.addScene("level", R"({"objects": [
        {"name": "Car", "tag": "Player", "body": {"size": [1, 1, 1]}}, {"name": "Anim", "on": false},
        {"name": "Camera"},
        {"name": "Zone", "trigger": {"size": [2, 2, 2]}, "components": [
            {"class": "triggermycaranim", "Mycardef": "Car", "Mycaranim": "Anim", "Maincamera": "Camera"}]}]})");
    world.addScene("next", R"({"objects": []})");
    world.open("level");
    for (int entry = 0; entry < 2; ++entry) {  // a second entry repeats the same, nothing toggles back
        // The entry is reported straight to the engine, so it does not depend on the bodies
        // meeting; the second comes with the car already off.
        world.engine().enter(world.object("Zone"), world.object("Car"));
        world.frames(1);
        EXPECT_FALSE(world.object("Car").isOn());
        EXPECT_TRUE(world.object("Anim").isOn());
        EXPECT_FALSE(world.object("Camera").isOn());
    }
    EXPECT_EQ(world.engine().gravity(), (Vec3{0, -0.5f, 0}));
    // This scene has no objects, so nothing in it can set the gravity again.
    world.open("next");
    world.frames(1);
    EXPECT_EQ(world.engine().gravity(), (Vec3{0, -0.5f, 0}));
}

}  // namespace
}  // namespace carsim
