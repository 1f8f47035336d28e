#include "desktop/scene_drawing.h"

#include <gtest/gtest.h>

namespace carsim {
namespace {

// A car turned a quarter round at (10, 0, 5) with a wide, long, low body and two parts won: each
// part moves from where the scene set it (for the first car's body) to the same place on this body,
// the rims keeping their places along the car.
TEST(SceneDrawing, ACarsPartsSitOnItsOwnBody) {
    const ColouredBox body{{}, {}, Surface::plain, "models/cars/MCLAREN.glb"},
        spoiler{{}, {}, Surface::plain, "models/parts/spoiler.glb"},
        rim{{}, {}, Surface::plain, "models/parts/rim.glb"}, sign{{}, {}, Surface::plain, "models/sign.glb"};
    const Pose car{{10, 0, 5}, Mat3::fromEuler({0, 90, 0})};
    const auto at = [&](Vec3 local) { return car.position + car.rotation * local; };
    FrameSnapshot scene;
    scene.hasScene = true;
    scene.cars.push_back({});
    scene.cars[0].pose = car;
    scene.parts = {{{at({0, -0.15f, 0}), car.rotation, {1.105f, 0.6f, 2.31f}}, &body, 0},
                   {{at({0, 0.33f, -1.95f}), car.rotation, {0.75f, 0.07f, 0.17f}}, &spoiler, 0},
                   {{at({0.93f, -0.44f, -1.45f}), car.rotation, {0.06f, 0.25f, 0.25f}}, &rim, 0},
                   {{{3, 0.33f, -1.95f}, {}, {1, 1, 0.1f}}, &sign, -1}};
    DrawList list;
    gatherScene(scene, {}, list);
    ASSERT_EQ(list.models.size(), 4u);
    const auto local = [&](size_t i) {
        return car.rotation.transposed() * (list.models[i].box.box.centre - car.position);
    };
    const struct {
        size_t part;
        Vec3 expected;
    } cases[] = {
        {1, {0, (0.33f + 0.04f) * 0.6f / 0.71f - 0.15f, -1.95f * 2.31f / 1.99f}},  // at its tail, lower
        {2, {1.105f, (-0.44f + 0.04f) * 0.6f / 0.71f - 0.15f, -1.45f}}};           // out at its side
    for (const auto& c : cases) {
        EXPECT_NEAR(local(c.part).x, c.expected.x, 1e-4f) << c.part;
        EXPECT_NEAR(local(c.part).y, c.expected.y, 1e-4f) << c.part;
        EXPECT_NEAR(local(c.part).z, c.expected.z, 1e-4f) << c.part;
    }
    EXPECT_EQ(list.models[3].box.box.centre.x, 3) << "what is no car's stays";
}

}  // namespace
}  // namespace carsim
