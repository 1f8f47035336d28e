#pragma once
// What the picture shows of a scene: its boxes, and its views — which camera, where on the screen, from
// where it looks (a chase camera behind each player's car), and its projection from the camera's far
// clip and aspect.
#include <functional>
#include <vector>

#include "desktop/matrix.h"
#include "desktop/world_renderer.h"
#include "engine/frame_snapshot.h"

namespace carsim {

struct View {
    float left = 0, top = 0, width = 1, height = 1;  // the part of the picture, 0..1 from its top left
    Mat4 viewProjection;
    Vec3 eye;         // where it looks from
    bool fog = true;  // a plan has none
};

// A still's view: from `eye` towards `target` through the game's lens.
View lookingView(Vec3 eye, Vec3 target, float aspect, float farClip);

// A plan of `boxes`: straight down from above them all, north (+Z) up, +X right, the whole of them in
// a picture of width / height `aspect`, drawn without perspective.
// `above`: what else must lie below the viewer (marks drawn over the boxes).
View planView(const std::vector<DrawnBox>& boxes, float aspect, float above = 0);

// A car as the chase camera follows it: where it is drawn, and how fast it goes (m/s).
struct ChasedCar {
    Pose pose;
    float speed = 0;
};

// The views of the scene, frame after frame: a chase camera moves smoothly after its car, and starts
// again behind it in a new scene.
class Views {
public:
    // `aspect`: the picture's width over its height; `drawnAt`: where a car (of the snapshot's) is
    // drawn now.
    std::vector<View> plan(const FrameSnapshot& scene, float realDelta, float aspect,
                           const std::function<ChasedCar(size_t car)>& drawnAt);

private:
    struct Chase {
        Vec3 eye, look;
        bool placed = false;
    };
    View follow(const SnapshotCamera& camera, const ChasedCar& car, float aspect, Chase& chase,
                float realDelta) const;

    long long sceneNumber_ = -1;
    std::vector<Chase> chases_;
};

}  // namespace carsim
