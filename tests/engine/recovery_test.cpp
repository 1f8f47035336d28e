#include <gtest/gtest.h>

#include "engine/physics_world.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

// The free city's first street runs along +Z at x = 0, 10 m wide, from its start to z = 80.
class FreeCity : public ::testing::Test {
protected:
    FreeCity() : world(true, true) {
        world.store().write("/privacy.txt", "1");
        world.open("city");
        world.frames(30);
        world.engine().setDriveInput({1, 0, 0});
        world.frames(90);  // up the street at some 7 m/s
        world.engine().setDriveInput({});
    }
    Node& car() { return world.object("Car"); }
    bool onTheFirstStreet() {
        const Vec3 at = car().worldPosition();
        return std::abs(at.x) < 5 && at.z > 0 && at.z < 80 && at.y > 0 && at.y < 2 &&
               car().worldRotation().column(1).y > 0.95f;
    }
    // Frames until the car is upright on the street again, at most `seconds`; the seconds it took.
    std::optional<float> secondsUntilBack(float seconds) {
        for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
            world.frames(1);
            if (onTheFirstStreet()) return static_cast<float>(frame) / 60;
        }
        return std::nullopt;
    }

    TestWorld world;
};

// Thrown off the road, a car that lands on its roof, or falls out of the world, is put back on the
// road behind where it left it after three seconds of being lost: within five seconds in all.
TEST_F(FreeCity, ACarThrownOffTheRoadIsBackOnItWithinFiveSeconds) {
    ASSERT_TRUE(onTheFirstStreet());
    const float leftAt = car().worldPosition().z;
    struct Throw {
        const char* what;
        Vec3 to;
        Vec3 turn;
    };
    for (const Throw& t : {Throw{"onto its roof beside the road", {14, 3, 30}, {0, 0, 180}},
                           Throw{"out of the world", {0, -60, 30}, {0, 0, 0}}}) {
        car().setWorldPosition(t.to);
        car().rotate(t.turn);
        world.frames(1);
        EXPECT_FALSE(onTheFirstStreet()) << t.what;
        const auto back = secondsUntilBack(5);
        ASSERT_TRUE(back) << t.what << ": still at x " << car().worldPosition().x << " y "
                          << car().worldPosition().y;
        EXPECT_GT(*back, 2.9f) << t.what << ": a car is given three seconds to right itself";
        EXPECT_LE(car().worldPosition().z, leftAt + 0.5f) << t.what << ": behind where it left the road";
        world.frames(60);
        EXPECT_TRUE(onTheFirstStreet()) << t.what << ": it stays there";
    }
}

// The reset key puts the car back at once, even where it is merely off the road on its wheels.
TEST_F(FreeCity, TheResetKeyPutsTheCarBackOnTheRoadAtOnce) {
    car().setWorldPosition({14, 1, 30});
    world.frames(30);
    ASSERT_FALSE(onTheFirstStreet());
    world.engine().putCarBack();
    world.frames(2);  // a frame of 1/60 s may take no physics step
    EXPECT_TRUE(onTheFirstStreet()) << car().worldPosition().x << " " << car().worldPosition().y << " "
                                    << car().worldPosition().z;
}

// The walls at the city's edges hold a car in: full throttle towards the side for ten seconds
// leaves it on the ground, above the world.
TEST_F(FreeCity, ItsEdgesHoldACarIn) {
    car().rotate({0, -90, 0});  // facing -X, across the ground towards its edge
    world.engine().setDriveInput({1, 0, 0});
    world.frames(600);
    EXPECT_GT(car().worldPosition().y, -1.0f);
    EXPECT_GT(car().worldPosition().x, world.object("Edges/Edge3").worldPosition().x);
}

}  // namespace
}  // namespace carsim
