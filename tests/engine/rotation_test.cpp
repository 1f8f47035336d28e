/*
 * Checks the engine's rotation convention from three sides: the angles read back from a scene, the
 * effect of turning an object, and the positions of children under turned parents. Each test
 * writes a small scene as JSON, opens it in a world of its own and reads the nodes at once, with
 * no frame run in between. Angles and positions are compared with small tolerances, since they
 * come out of float arithmetic. The expected numbers fix the order of the axes and the direction
 * of positive turns, so a change to either shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

// As expect-rotation compares: modulo 360, within 1e-3 degrees.
void expectAngles(Vec3 actual, Vec3 expected) {
    // std::remainder gives the signed distance to the nearest multiple of 360, so 200 matches
    // -160. Each angle is compared by itself: (120, 0, 0) and (60, 180, 180) are the same
    // orientation but would not match.
    auto near = [](float a, float e) { return std::abs(std::remainder(double(a) - e, 360.0)) <= 1e-3; };
    EXPECT_TRUE(near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.z, expected.z))
        << "read " << actual.x << " " << actual.y << " " << actual.z << ", expected " << expected.x << " "
        << expected.y << " " << expected.z;
}

void expectPosition(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// std::to_string writes six decimals, far finer than the tolerances of the comparisons.
std::string vec(Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

struct ReadBackCase {
    Vec3 written, read;
};

class RotationReadBack : public ::testing::TestWithParam<ReadBackCase> {};

// A scene file's rotation reads back in the same convention, X in [-90, 90].
TEST_P(RotationReadBack, ReadsTheSceneFileRotation) {
    TestWorld world;
    world.addScene("turned", R"({"objects": [{"name": "O", "rotation": )" + vec(GetParam().written) + "}]}");
    world.open("turned");
    expectAngles(world.object("O").localEuler(), GetParam().read);
}

// Y 400 comes back as 40, and X 120, outside the range, as 60 with Y and Z turned by 180. Just
// short of the poles Y and Z must still come back separately; at X 90 they turn about the same
// axis, and the whole turn is read as Y with Z at 0.
INSTANTIATE_TEST_SUITE_P(Angles, RotationReadBack,
                         ::testing::Values(ReadBackCase{{10, 20, 30}, {10, 20, 30}},
                                           ReadBackCase{{-45, 170, -120}, {-45, 170, -120}},
                                           ReadBackCase{{0, 400, 0}, {0, 40, 0}},
                                           ReadBackCase{{120, 0, 0}, {60, 180, 180}},
                                           ReadBackCase{{89.9f, 10, 20}, {89.9f, 10, 20}},
                                           ReadBackCase{{-89.99f, 10, 20}, {-89.99f, 10, 20}},
                                           ReadBackCase{{90, 30, 0}, {90, 30, 0}}));

struct TurnCase {
    Vec3 start, turn, read;
    Vec3 forward;  // where a child one unit ahead (0, 0, 1) ends up
};

class RotationTurn : public ::testing::TestWithParam<TurnCase> {};

// rotate() turns about the object's own axes: after a turn to the right (0, 90, 0), a turn about X
// tips the nose down rather than rolling it.
TEST_P(RotationTurn, TurnsAboutTheObjectsOwnAxes) {
    const TurnCase& c = GetParam();
    TestWorld world;
    world.addScene("turn", R"({"objects": [{"name": "O", "rotation": )" + vec(c.start) + R"(,
        "children": [{"name": "Ahead", "position": [0, 0, 1]}]}]})");
    world.open("turn");
    world.object("O").rotate(c.turn);
    expectAngles(world.object("O").localEuler(), c.read);
    expectPosition(world.object("O/Ahead").worldPosition(), c.forward);
}

// A turn of 37 about Y sends the child to (sin 37, 0, cos 37), towards +X. In the fourth case the
// object already faces +X; a turn about the world's X would leave it so, while its own X tips it
// to (0, -1, 0).
INSTANTIATE_TEST_SUITE_P(
    Turns, RotationTurn,
    ::testing::Values(TurnCase{{0, 0, 0}, {0, 37, 0}, {0, 37, 0}, {0.601815f, 0, 0.798636f}},
                      TurnCase{{0, 0, 0}, {0, 200, 0}, {0, -160, 0}, {-0.342020f, 0, -0.939693f}},
                      TurnCase{{0, 30, 0}, {0, 20, 0}, {0, 50, 0}, {0.766044f, 0, 0.642788f}},
                      TurnCase{{0, 90, 0}, {90, 0, 0}, {90, 90, 0}, {0, -1, 0}},
                      TurnCase{{20, 0, 0}, {0, 0, 30}, {20, 0, 30}, {0, -0.342020f, 0.939693f}},
                      TurnCase{{0, 0, 0}, {10, 20, 30}, {10, 20, 30}, {0.336824f, -0.173648f, 0.925417f}}));

struct WorldCase {
    const char* what;
    const char* objects;  // an object path G/P/C, the last one measured
    Vec3 world;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WorldCase.
void PrintTo(const WorldCase& c, std::ostream* os) {
    *os << c.what;
}

class WorldPosition : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WorldPosition, GoesThroughTurnedParents) {
    TestWorld world;
    world.addScene("nest", std::string(R"({"objects": [)") + GetParam().objects + "]}");
    world.open("nest");
    expectPosition(world.object("G/P/C").worldPosition(), GetParam().world);
}

// First case: (0, 0, 1) turned 90 about Y is (1, 0, 0), plus (1, 2, 3) gives (2, 2, 3). Second: X
// takes (0, 1, 0) to (0, 0, 1) and Y takes that to (1, 0, 0); with Y first it would end at (0, 0,
// 1). Third: P gives (2, 0, 0), which G turns to (0, 2, 0).
INSTANTIATE_TEST_SUITE_P(
    Parents, WorldPosition,
    ::testing::Values(WorldCase{"a moved and turned parent",
                                R"({"name": "G", "children": [{"name": "P",
            "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [{"name": "C", "position": [0, 0, 1]}]}]})",
                                {2, 2, 3}},
                      WorldCase{"Z, then X, then Y",
                                R"({"name": "G", "children": [{"name": "P", "rotation": [90, 90, 0],
            "children": [{"name": "C", "position": [0, 1, 0]}]}]})",
                                {1, 0, 0}},
                      WorldCase{"two turned parents",
                                R"({"name": "G", "rotation": [0, 0, 90], "children": [{"name": "P",
            "position": [1, 0, 0], "rotation": [0, 90, 0], "children": [{"name": "C", "position": [0, 0, 1]}]}]})",
                                {0, 2, 0}}));

// Placing an object at a world position under turned parents reads back that position.
TEST(WorldPosition, SetUnderTurnedParentsReadsBack) {
    TestWorld world;
    world.addScene("nest", R"({"objects": [{"name": "G", "position": [3, 0, 0], "rotation": [30, 60, 90],
        "children": [{"name": "P", "position": [1, 2, 3], "rotation": [-20, 10, 45],
                      "children": [{"name": "C"}]}]}]})");
    world.open("nest");
    // The setter has to undo the offsets and turns of both P and G to find the local position.
    world.object("G/P/C").setWorldPosition({4, -5, 6});
    expectPosition(world.object("G/P/C").worldPosition(), {4, -5, 6});
}

}  // namespace
}  // namespace carsim
