#include "desktop/scene_view.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace carsim {
namespace {

constexpr float kFieldOfView = 60;  // degrees, vertical
constexpr float kNearPlane = 0.3f;

constexpr float kMostFieldOfView = 80;  // degrees, vertical, in a tall picture (a split screen's half)

// The camera's aspect is how wide a view it takes (the wide view 2, the normal 1.6): its field of view
// across is that of a 60° vertical field at that aspect; the picture keeps its own shape, so nothing
// is stretched, whatever the window or the split screen.
Mat4 projection(const SnapshotCamera& camera, float pictureAspect) {
    const float across = std::tan(kFieldOfView / 2 * std::numbers::pi_v<float> / 180) * camera.aspect;
    const float upright =
        std::min(std::atan(across / std::max(pictureAspect, 0.1f)) * 2 * 180 / std::numbers::pi_v<float>,
                 kMostFieldOfView);
    return perspective(upright, pictureAspect, kNearPlane, std::max(camera.farClip, kNearPlane * 2));
}

// The cameras that are on, the one drawn last (the greatest depth) first; ties keep scene order.
std::vector<const SnapshotCamera*> camerasByDepth(const FrameSnapshot& scene) {
    std::vector<const SnapshotCamera*> cameras;
    for (const SnapshotCamera& camera : scene.cameras) cameras.push_back(&camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const SnapshotCamera* a, const SnapshotCamera* b) { return a->depth > b->depth; });
    return cameras;
}

}  // namespace

View lookingView(Vec3 eye, Vec3 target, float aspect, float farClip) {
    View view;
    view.eye = eye;
    view.viewProjection = perspective(kFieldOfView, aspect, kNearPlane, std::max(farClip, kNearPlane * 2)) *
                          viewFrom(eye, lookingAt(eye, target));
    return view;
}

View planView(const std::vector<DrawnBox>& boxes, float aspect, float above) {
    Vec3 low{-1, -1, -1}, high{1, 1, 1};
    bool first = true;
    for (const DrawnBox& drawn : boxes) {
        const OrientedBox& b = drawn.box;
        float reach[3];  // how far the box reaches from its centre along each world axis
        for (size_t row = 0; row < 3; ++row)
            reach[row] = std::abs(b.rotation.m[row][0]) * b.halfSize.x +
                         std::abs(b.rotation.m[row][1]) * b.halfSize.y +
                         std::abs(b.rotation.m[row][2]) * b.halfSize.z;
        const Vec3 from = b.centre - Vec3{reach[0], reach[1], reach[2]};
        const Vec3 to = b.centre + Vec3{reach[0], reach[1], reach[2]};
        low = first ? from : Vec3{std::min(low.x, from.x), std::min(low.y, from.y), std::min(low.z, from.z)};
        high = first ? to : Vec3{std::max(high.x, to.x), std::max(high.y, to.y), std::max(high.z, to.z)};
        first = false;
    }
    high.y = std::max(high.y, above);
    const Vec3 centre = (low + high) * 0.5f;
    const float halfWidth = 1.03f * std::max((high.x - low.x) / 2, (high.z - low.z) / 2 * aspect);
    const Vec3 eye{centre.x, high.y + 10, centre.z};
    View view;
    view.eye = eye;
    view.fog = false;
    view.viewProjection = orthographic(halfWidth, halfWidth / aspect, 1, high.y - low.y + 20) *
                          viewFrom(eye, Mat3::fromEuler({90, 0, 0}));
    return view;
}

std::vector<View> Views::plan(const FrameSnapshot& scene, float realDelta, float aspect,
                              const std::function<ChasedCar(size_t car)>& drawnAt) {
    if (scene.scene != sceneNumber_) {
        sceneNumber_ = scene.scene;
        chases_.clear();
    }
    const auto cameras = camerasByDepth(scene);
    if (cameras.empty()) return {};
    const size_t cars = scene.cars.size();
    chases_.resize(std::max<size_t>(chases_.size(), std::min<size_t>(cars, 2)));

    if (cars < 2) {
        if (cars == 0) {
            View view;
            view.eye = cameras[0]->pose.position;
            view.viewProjection =
                projection(*cameras[0], aspect) * viewFrom(view.eye, cameras[0]->pose.rotation);
            return {view};
        }
        return {follow(*cameras[0], drawnAt(0), aspect, chases_[0], realDelta)};
    }
    // Two players: the left and the right half, each with a camera of its own when the scene has
    // two that are not its main one.
    std::vector<const SnapshotCamera*> sides;
    for (const SnapshotCamera* camera : cameras)
        if (!camera->main) sides.push_back(camera);
    std::reverse(sides.begin(), sides.end());  // the lower depth on the left
    if (sides.size() < 2) sides = {cameras[0], cameras[0]};
    std::vector<View> views;
    for (size_t i = 0; i < 2; ++i) {
        View view = follow(*sides[i], drawnAt(i), aspect / 2, chases_[i], realDelta);
        view.left = 0.5f * static_cast<float>(i);
        view.width = 0.5f;
        views.push_back(view);
    }
    return views;
}

// A chase camera: behind the car and above it, further back as it goes faster, looking at a point
// ahead of it along its way, so the bend it turns into comes into view; the eye and the point it looks
// at ease after the car by real time (the eye a little slower), so the picture does not shake with
// every bump and settles behind a paused car too.
View Views::follow(const SnapshotCamera& camera, const ChasedCar& car, float aspect, Chase& chase,
                   float realDelta) const {
    constexpr float kBehind = 7, kBehindPerSpeed = 0.08f, kAbove = 2.8f;
    constexpr float kLookAhead = 3, kLookAheadPerSpeed = 0.35f, kLookUp = 1;
    const Vec3 at = car.pose.position;
    Vec3 ahead = car.pose.rotation.column(2);
    ahead.y = 0;
    const float length = std::sqrt(dot(ahead, ahead));
    ahead = length > 1e-4f ? ahead * (1 / length) : Vec3{0, 0, 1};
    const float going = std::clamp(car.speed, 0.0f, 40.0f);
    const Vec3 eye = at - ahead * (kBehind + kBehindPerSpeed * going) + Vec3{0, kAbove, 0};
    const Vec3 look = at + ahead * (kLookAhead + kLookAheadPerSpeed * going) + Vec3{0, kLookUp, 0};
    const float easeEye = 1 - std::exp(-5 * realDelta), easeLook = 1 - std::exp(-9 * realDelta);
    chase.eye = chase.placed ? chase.eye + (eye - chase.eye) * easeEye : eye;
    chase.look = chase.placed ? chase.look + (look - chase.look) * easeLook : look;
    chase.placed = true;
    View view;
    view.eye = chase.eye;
    view.viewProjection = projection(camera, aspect) * viewFrom(chase.eye, lookingAt(chase.eye, chase.look));
    return view;
}

}  // namespace carsim
