#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/physics_world.h"
#include "session/autopilot.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// A flat road from z = -20 to z = 980, and a car resting on it at the origin, facing +Z.
constexpr const char* kRoad =
    R"({"name": "Road", "position": [0, -0.5, 480], "solid": {"size": [20, 1, 1000]}})";
constexpr const char* kCar =
    R"({"name": "Car", "tag": "Player", "position": [0, 0.75, 0], "body": {"size": [2, 1.5, 4]}, "car": {}})";

std::string sceneOf(std::initializer_list<std::string_view> objects) {
    std::string text = R"({"objects": [)";
    for (std::string_view object : objects) (text += object) += ",";
    text.back() = ']';
    return text + "}";
}

class Physics : public ::testing::Test {
protected:
    void open(std::initializer_list<std::string_view> objects) {
        world.addScene("physics", sceneOf(objects));
        world.open("physics");
    }
    void drive(DriveInput input, int frames) {
        world.engine().setDriveInput(input);
        world.frames(frames);
    }
    CarState car() { return *world.engine().playerCar(); }
    Vec3 at(std::string_view path) { return world.object(path).worldPosition(); }
    std::vector<std::string> entries() const { return world.linesContaining("onZoneEnter"); }

    TestWorld world;
};

// The springs hold the car with its box on the road; full throttle pushes it forwards, the engine
// stops pushing at top speed, steering to the right turns it towards +X, and the brakes stop it.
TEST_F(Physics, TheCarRestsOnItsWheelsAndGoesAsItsInputAndLimitsSay) {
    open({kRoad, kCar});
    world.frames(120);
    EXPECT_NEAR(car().position.y, 0.75f, 0.02f);
    EXPECT_NEAR(car().position.z, 0, 0.01f);
    drive({1, 0, 0}, 60);
    EXPECT_GT(car().forwardSpeed, 4);  // about 5 m/s² from 6000 N on 1200 kg
    EXPECT_LT(car().forwardSpeed, 5.5f);
    drive({5, 0, 0}, 1200);  // beyond the range is full throttle
    EXPECT_LT(car().forwardSpeed, 30.5f);
    EXPECT_GT(car().forwardSpeed, 29);
    drive({0, 1, 0}, 300);
    EXPECT_NEAR(car().forwardSpeed, 0, 0.05f);
    const float stoppedAt = car().position.z;
    drive({1, 0, 1}, 60);
    EXPECT_GT(car().position.x, 1);
    EXPECT_GT(car().forward.x, 0.3f);
    EXPECT_GT(car().position.z, stoppedAt);
}

// In the two-player city each player steers a car: player 1 the second car tagged "Player", while the
// first stands on its brakes when only player 1 asks for throttle.
TEST_F(Physics, EachOfTwoPlayersDrivesHisOwnCar) {
    open({kRoad, kCar,
          R"({"name": "Second", "tag": "Player", "position": [6, 0.75, 0], "body": {"size": [2, 1.5, 4]},
              "car": {}})"});
    world.frames(60);
    world.engine().setDriveInput({1, 0, 0}, 1);
    world.frames(60);
    EXPECT_NEAR(at("Car").z, 0, 0.01f);
    EXPECT_GT(at("Second").z, 2);  // about 2.5 m in a second at full throttle
    EXPECT_EQ(world.engine().playerCar(1)->node, &world.object("Second"));
    EXPECT_FALSE(world.engine().playerCar(2));
}

// Where the road ends the car falls under gravity, through the water's surface (drawn, not solid)
// into the loss zone below; a plain body in the air stays where the scene put it.
TEST_F(Physics, ACarThatLeavesTheRoadFallsThroughTheWaterIntoTheZoneBelow) {
    open(
        {R"({"name": "Road", "position": [0, -0.5, 0], "solid": {"size": [20, 1, 20]}})", kCar,
         R"({"name": "Water", "position": [0, -3, 20], "visual": {"size": [40, 0.1, 30], "color": [0, 0.3, 0.8]}})",
         R"({"name": "Lake", "position": [0, -8, 20], "trigger": {"size": [40, 6, 30]},
              "components": [{"class": "Probe", "Name": "lake"}]})",
         R"({"name": "Balloon", "tag": "Balloon", "position": [0, 5, 20], "body": {"size": [1, 1, 1]}})"});
    drive({1, 0, 0}, 180);
    EXPECT_LT(car().position.y, -4);
    EXPECT_EQ(entries(), std::vector<std::string>{"lake.onZoneEnter Player"});
    EXPECT_EQ(at("Balloon").y, 5);
}

// A tilted solid is a ramp: driving up it lifts the car.
TEST_F(Physics, ARampLiftsTheCar) {
    open({kRoad, kCar, R"({"name": "Ramp", "position": [0, 0, 25], "rotation": [-15, 0, 0],
                           "solid": {"size": [8, 0.5, 16]}})"});
    drive({1, 0, 0}, 120);
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
        world.frames(1);
        highest = std::max(highest, car().position.y);
    }
    EXPECT_GT(highest, 2.5f);
}

struct StopCase {
    const char* what;
    float speedFactor, step;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.what;
}
class PhysicsStandsStill : public Physics, public ::testing::WithParamInterface<StopCase> {};

// While the speed factor or the physics step is 0 nothing moves: not a car in the air, not a driven
// one, not a mover; when the game goes on, so do they.
TEST_P(PhysicsStandsStill, WhileTheSpeedFactorOrTheStepIs0) {
    open(
        {kRoad, kCar,
         R"({"name": "Flyer", "tag": "Player", "position": [30, 10, 0], "body": {"size": [2, 1.5, 4]}, "car": {}})",
         R"({"name": "Missile", "position": [0, 1, 50], "trigger": {"size": [1, 1, 2]}, "motion": {"velocity": [0, 0, -10]}})"});
    world.frames(1);
    const Vec3 car = at("Car"), flyer = at("Flyer"), missile = at("Missile");
    world.engine().setSpeedFactor(GetParam().speedFactor);
    world.engine().setPhysicsStep(GetParam().step);
    drive({1, 0, 0.5f}, 60);
    EXPECT_EQ(at("Car"), car);
    EXPECT_EQ(at("Flyer"), flyer);
    EXPECT_EQ(at("Missile"), missile);
    world.engine().setSpeedFactor(1);
    world.engine().setPhysicsStep(0.02f);
    world.frames(10);
    EXPECT_GT(at("Car").z, car.z);
    EXPECT_LT(at("Flyer").y, flyer.y);
    EXPECT_LT(at("Missile").z, missile.z);
}

INSTANTIATE_TEST_SUITE_P(Stops, PhysicsStandsStill,
                         ::testing::Values(StopCase{"speed factor 0", 0, 0.02f}, StopCase{"step 0", 1, 0}));

// Gravity is the game's: the same fall is slower under the gentle gravity a behaviour sets.
TEST_F(Physics, GravityIsTheGames) {
    open(
        {R"({"name": "Car", "tag": "Player", "position": [0, 100, 0], "body": {"size": [2, 1.5, 4]}, "car": {}})"});
    world.engine().setGravity({0, -0.5f, 0});
    world.frames(60);
    EXPECT_NEAR(at("Car").y, 100 - 0.25f, 0.05f);
    world.engine().setGravity({0, -9.8f, 0});
    world.frames(60);
    EXPECT_LT(at("Car").y, 100 - 4);
}

// A zone that the car drives into is entered once for each time its overlap begins: not again while
// the car stays inside, again after it left and came back.
TEST_F(Physics, AZoneIsEnteredOnceEachTimeTheCarComesIntoIt) {
    open({kRoad, kCar,
          R"({"name": "Long", "position": [0, 1, 20], "trigger": {"size": [10, 4, 20]},
              "components": [{"class": "Probe", "Name": "long"}]})",
          R"({"name": "Star", "position": [0, 1, 40], "trigger": {"size": [1.5, 1.5, 1.5]},
              "components": [{"class": "Probe", "Name": "star"}]})"});
    drive({1, 0, 0}, 300);
    EXPECT_GT(car().position.z, 45);
    EXPECT_EQ(entries(), (std::vector<std::string>{"long.onZoneEnter Player", "star.onZoneEnter Player"}));
    world.object("Car").setWorldPosition({0, 0.75f, 20});  // placed back into the long zone, at rest
    drive({0, 1, 0}, 30);
    EXPECT_NEAR(car().position.z, 20, 0.05f);
    EXPECT_NEAR(car().forwardSpeed, 0, 0.01f);
    EXPECT_EQ(entries(), (std::vector<std::string>{"long.onZoneEnter Player", "star.onZoneEnter Player",
                                                   "long.onZoneEnter Player"}));
}

// A long frame takes many steps; a zone passed within them is still entered, in scene order of the
// zones, though the car has left it by the frame's end.
TEST_F(Physics, ZonesPassedWithinOneFrameAreEnteredInSceneOrder) {
    open({kRoad, kCar,
          R"({"name": "Second", "position": [0, 1, 6], "trigger": {"size": [4, 4, 1]},
              "components": [{"class": "Probe", "Name": "second"}]})",
          R"({"name": "First", "position": [0, 1, 3], "trigger": {"size": [4, 4, 1]},
              "components": [{"class": "Probe", "Name": "first"}]})"});
    world.engine().setDriveInput({1, 0, 0});
    world.frames(1, 3.0f);
    EXPECT_GT(car().position.z, 15);
    EXPECT_EQ(entries(), (std::vector<std::string>{"second.onZoneEnter Player", "first.onZoneEnter Player"}));
}

// An object that is off takes no part: a car that is off stays in the air, a road that is off lets
// the car fall; turned on, they rejoin.
TEST_F(Physics, ObjectsThatAreOffTakeNoPartUntilTurnedOn) {
    open(
        {kRoad, kCar,
         R"({"name": "Flyer", "on": false, "position": [30, 10, 0], "body": {"size": [2, 1.5, 4]}, "car": {}})"});
    world.frames(60);
    EXPECT_EQ(at("Flyer").y, 10);
    world.object("Flyer").setOn(true);
    world.frames(30);
    EXPECT_LT(at("Flyer").y, 10);
    world.object("Road").setOn(false);
    world.frames(30);
    EXPECT_LT(at("Car").y, 0);
    world.object("Road").setOn(true);  // inside the road now: it pushes the car out
    world.frames(60);
    EXPECT_GT(at("Car").y, -3);
}

// A spawn point places the car where it stands whenever it becomes active: at the scene's start when it
// is on, and when it (or what holds it) is turned on later, the car then at rest there, facing its way.
TEST_F(Physics, ASpawnPointPlacesTheCarWhenItBecomesActive) {
    open({kRoad, kCar, R"({"name": "Near", "position": [0, 0.75, 10], "places": "Car"})",
          R"({"name": "Points", "on": false, "children": [
              {"name": "Far", "position": [5, 0.75, 300], "rotation": [0, 90, 0], "places": "Car"}]})"});
    EXPECT_NEAR(at("Car").z, 10, 1e-4f);
    drive({1, 0, 0}, 60);
    EXPECT_GT(car().forwardSpeed, 4);
    world.object("Points").setOn(true);
    world.frames(1);
    EXPECT_NEAR(car().forwardSpeed, 0, 0.5f);
    drive({}, 60);
    EXPECT_NEAR(car().position.x, 5, 0.05f);
    EXPECT_NEAR(car().position.z, 300, 0.05f);
    EXPECT_NEAR(car().forward.x, 1, 0.01f);  // turned a quarter to the right, towards +X
    world.object("Near").setOn(false);
    world.object("Near").setOn(true);
    world.frames(1);
    EXPECT_NEAR(at("Car").z, 10, 0.05f);
}

// A mover moves from its start time on: the missile flies down the road into the car; a spinning
// bar, a moving solid, sweeps the car aside.
TEST_F(Physics, MoversMoveFromTheirStartAndPushWhatTheyMeet) {
    open(
        {kRoad, kCar,
         R"({"name": "Missile", "position": [0, 1, 30], "trigger": {"size": [1, 1, 2]},
              "motion": {"velocity": [0, 0, -10], "after": 1},
              "components": [{"class": "Probe", "Name": "missile"}]})",
         R"({"name": "Bar", "position": [6, 0.5, 0], "solid": {"size": [0.5, 1, 12]}, "motion": {"spin": [0, 45, 0]}})"});
    world.frames(60);
    EXPECT_EQ(at("Missile").z, 30);
    world.frames(150);
    EXPECT_EQ(entries(), std::vector<std::string>{"missile.onZoneEnter Player"});
    EXPECT_LT(at("Missile").z, 30 - 20);
    EXPECT_GT(std::abs(at("Car").x) + std::abs(at("Car").z), 1);  // swept
    EXPECT_NEAR(world.object("Bar").localEuler().y, 45 * 3.5f, 0.01f);
}

// A frame after a long stall takes a bounded number of steps and drops the rest of its time; the
// next frames step as before. A delta so large that a step no longer changes it ends too.
TEST_F(Physics, AHugeFrameDeltaTakesABoundedNumberOfSteps) {
    open({R"({"name": "Mover", "position": [0, 0, 0], "motion": {"velocity": [0, 0, 1]}})"});
    const float most = PhysicsWorld::kMostStepsInAStage * 0.02f;  // metres at 1 m/s
    for (const float delta : {10000.0f, 1e15f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(delta);
        const float before = at("Mover").z;
        world.frames(1, delta);
        EXPECT_NEAR(at("Mover").z - before, most, 1e-3f);
        world.frames(1, 0.1f);
        EXPECT_NEAR(at("Mover").z - before, most + 0.1f, 1e-3f);
    }
}

// Zones and bodies in one spot each enter each other once, and stay in while nothing moves; a body
// moved away and back, or a zone turned off and on, enters again.
TEST_F(Physics, ACrowdInOneSpotEntersOnceAndAgainOnlyWhatMoved) {
    std::vector<std::string> objects;
    for (const char* name : {"A", "B", "C"})
        objects.push_back(std::string(R"({"name": ")") + name + R"(", "trigger": {"size": [1, 1, 1]},
            "body": {"size": [1, 1, 1]}, "components": [{"class": "Probe", "Name": ")" +
                          name + R"("}]})");
    open({objects[0], objects[1], objects[2]});
    world.frames(10);
    EXPECT_EQ(entries().size(), 6u);  // each zone meets the two other bodies
    world.object("B").setWorldPosition({50, 0, 0});
    world.frames(2);
    world.object("B").setWorldPosition({0, 0, 0});
    world.object("C").setOn(false);
    world.frames(2);
    world.object("C").setOn(true);
    world.frames(2);
    EXPECT_EQ(entries().size(), 6u + 2 + 4);  // B back (C off): A and B meet again; C on: C and the two
}

// No wall clock and fixed steps: the same frames give the same motion, bit for bit.
TEST(PhysicsDeterminism, TheSameRunTwiceEndsInTheSamePlaceBitForBit) {
    auto run = [] {
        TestWorld world;
        world.addScene("physics", sceneOf({kRoad, kCar, R"({"name": "Ramp", "position": [3, 0, 25],
            "rotation": [-15, 20, 5], "solid": {"size": [8, 0.5, 16]}})"}));
        world.open("physics");
        world.engine().setDriveInput({1, 0, 0.1f});
        world.frames(300);
        world.engine().setDriveInput({0.3f, 0, -0.4f});
        world.frames(200, 0.05f);
        const Node& car = world.object("Car");
        return std::pair(car.worldPosition(), car.worldRotation());
    };
    const auto [position, rotation] = run();
    const auto [again, rotationAgain] = run();
    EXPECT_EQ(std::memcmp(&position, &again, sizeof position), 0);
    EXPECT_EQ(std::memcmp(&rotation, &rotationAgain, sizeof rotation), 0);
}

// The autopilot drives the course through its star into the goal at its end and stops inside it.
TEST_F(Physics, TheAutopilotDrivesTheCourseIntoItsGoalAndStopsThere) {
    open({R"({"name": "Ground", "position": [0, -0.5, 40], "solid": {"size": [60, 1, 120]}})", kCar,
          R"({"name": "Off", "on": false, "course": [[0, 0, -30]]})",
          R"({"name": "Course", "course": [[0, 0, 30], [15, 0, 50], [15, 0, 80]]})",
          R"({"name": "Star", "position": [15, 1, 60], "trigger": {"size": [1.5, 1.5, 1.5]},
              "components": [{"class": "Probe", "Name": "star"}]})",
          R"({"name": "Goal", "position": [15, 1, 80], "trigger": {"size": [6, 4, 6]},
              "components": [{"class": "Probe", "Name": "goal"}]})"});
    Autopilot autopilot;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const auto input = autopilot.decide(*world.engine().scene(), world.engine().playerCar());
        ASSERT_TRUE(input);
        EXPECT_LE(std::abs(input->steer), 1);
        EXPECT_LE(std::abs(input->throttle), 1);
        world.engine().setDriveInput(*input);
        world.frames(1);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"star.onZoneEnter Player", "goal.onZoneEnter Player"}));
    EXPECT_NEAR(car().position.x, 15, 1);
    EXPECT_NEAR(car().position.z, 80, 2);
    EXPECT_NEAR(car().forwardSpeed, 0, 0.01f);
}

// Physics steps at 50 Hz, frames at 60 Hz: the car's object moves in steps (some frames take none),
// but where it is drawn moves on by about the same distance every frame, and the simulation is the
// same as without anyone looking.
TEST_F(Physics, TheDrawnCarMovesSmoothlyBetweenStepsAt60FramesASecond) {
    open({kRoad, kCar});
    drive({1, 0, 0}, 240);
    drive({0, 0, 0}, 1);  // coasting: an even speed
    std::vector<float> drawn, stepped;
    float lastDrawn = world.engine().drawnPose(world.object("Car"))->position.z, lastStepped = at("Car").z;
    for (int frame = 0; frame < 30; ++frame) {
        world.frames(1);
        const float z = world.engine().drawnPose(world.object("Car"))->position.z;
        drawn.push_back(z - lastDrawn);
        stepped.push_back(at("Car").z - lastStepped);
        lastDrawn = z;
        lastStepped = at("Car").z;
    }
    EXPECT_EQ(*std::ranges::min_element(stepped), 0) << "some frames take no step";
    const auto [least, most] = std::ranges::minmax_element(drawn);
    EXPECT_GT(*least, 0.9f * *most) << "every frame moves the picture on alike";
    EXPECT_LE(world.engine().drawnPose(world.object("Car"))->position.z, at("Car").z)
        << "drawn between the last two steps, never ahead of the physics";
}

}  // namespace
}  // namespace carsim
