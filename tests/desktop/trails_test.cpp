#include "desktop/trails.h"

#include <gtest/gtest.h>

namespace carsim {
namespace {

// A scene of a missile at `missileZ` and a sign that stands, followed by `trails` for one frame.
struct TwoParts {
    ColouredBox missileLook, signLook;  // only their addresses count
    FrameSnapshot scene;
    TwoParts() {
        scene.hasScene = true;
        scene.scene = 1;
        scene.parts = {{{{0, 1, 0}, {}, {0.3f, 0.3f, 1}}, &missileLook},
                       {{{5, 1, 0}, {}, {0.5f, 0.5f, 0.05f}}, &signLook}};
    }
    void frame(Trails& trails, float missileZ, float delta = 1.0f / 60) {
        scene.parts[0].box.centre.z = missileZ;
        trails.follow(scene, delta);
    }
};

std::vector<DrawnBox> drawn(const Trails& trails) {
    DrawList list;
    trails.addTo(list);
    return list.boxes;
}

TEST(Trails, WhatFliesLeavesPuffsBehindItAndAFlameWhatStandsLeavesNone) {
    TwoParts parts;
    Trails trails;
    for (int frame = 0; frame <= 60; ++frame) parts.frame(trails, static_cast<float>(frame) / 6);  // 10 m/s
    const std::vector<DrawnBox> boxes = drawn(trails);
    ASSERT_GE(boxes.size(), 9u);
    int flames = 0;
    for (const DrawnBox& box : boxes) {
        EXPECT_EQ(box.box.centre.x, 0) << "none beside the sign";
        EXPECT_LE(box.box.centre.z, 9) << "behind the missile's tail";
        EXPECT_GT(box.box.centre.z, 10 - 13) << "a second's flight at most";
        flames += box.colour.x > box.colour.z + 0.5f;
    }
    EXPECT_EQ(flames, 1);
}

TEST(Trails, PuffsFadeOnceItStopsAndAPartPutElsewhereLeavesNoTrailAcrossTheJump) {
    TwoParts parts;
    Trails trails;
    for (int frame = 0; frame <= 30; ++frame) parts.frame(trails, static_cast<float>(frame) / 6);
    for (int frame = 0; frame < 90; ++frame) parts.frame(trails, 5);
    EXPECT_TRUE(drawn(trails).empty()) << "gone after a second and a half standing";

    parts.frame(trails, 105);  // put a hundred metres on
    parts.frame(trails, 105);
    EXPECT_TRUE(drawn(trails).empty());

    // A new scene starts afresh: the same look seen again there has no past.
    parts.scene.scene = 2;
    parts.frame(trails, 0);
    EXPECT_TRUE(drawn(trails).empty());
}

}  // namespace
}  // namespace carsim
