#include "desktop/scene_drawing.h"

namespace carsim {
namespace {

constexpr Vec3 kBodyColour{0.8f, 0.8f, 0.86f};
constexpr std::string_view kCarModels = "models/cars/";  // every car stands in a shadow of its own
constexpr std::string_view kPartModels = "models/parts/", kRimModel = "models/parts/rim.glb";

// The body the car parts' places in the scenes were set for (the first car's, in its car's own
// axes): each car moves its parts to its own body, its spoiler to its own tail and its roof part
// onto its own roof. The rims keep their places along the car, since every car's wheels stand as far
// apart.
constexpr OrientedBox kPartsBody{{0, -0.04f, 0}, {}, {0.93f, 0.71f, 1.99f}};

// The body of each car of the snapshot in its car's axes: the car model drawn inside it, if any.
std::vector<std::optional<OrientedBox>> carBodies(const FrameSnapshot& scene) {
    std::vector<std::optional<OrientedBox>> bodies(scene.cars.size());
    for (const SnapshotPart& part : scene.parts) {
        if (part.car < 0 || !part.look->model.starts_with(kCarModels)) continue;
        const Pose& car = scene.cars[static_cast<size_t>(part.car)].pose;
        bodies[static_cast<size_t>(part.car)] =
            OrientedBox{car.rotation.transposed() * (part.box.centre - car.position), {}, part.box.halfSize};
    }
    return bodies;
}

// A car part's box moved from its place on the parts' body to the same place on `body`.
OrientedBox onBody(const OrientedBox& box, std::string_view model, const Pose& car, const OrientedBox& body) {
    const Vec3 local = car.rotation.transposed() * (box.centre - car.position) - kPartsBody.centre;
    const auto scaled = [](float at, float to, float from) { return at * to / from; };
    const Vec3 moved{scaled(local.x, body.halfSize.x, kPartsBody.halfSize.x),
                     scaled(local.y, body.halfSize.y, kPartsBody.halfSize.y),
                     model == kRimModel ? local.z : scaled(local.z, body.halfSize.z, kPartsBody.halfSize.z)};
    return {car.position + car.rotation * (body.centre + moved), box.rotation, box.halfSize};
}

// The car's footprint a little wider and longer than its body, just above the bottom of its box.
OrientedBox shadowUnder(const OrientedBox& body) {
    const Vec3 down = body.rotation.column(1) * -(body.halfSize.y - 0.03f);
    return {body.centre + down, body.rotation, {body.halfSize.x + 0.25f, 0.01f, body.halfSize.z + 0.35f}};
}

// A box of the car, or of what is inside it, where the car is drawn.
OrientedBox drawnWith(const OrientedBox& box, const SnapshotCar& car, const CarWheels* wheels) {
    if (!wheels || !wheels->drawn) return box;
    const Mat3 turn = wheels->drawn->rotation * car.pose.rotation.transposed();
    return {wheels->drawn->position + turn * (box.centre - car.pose.position), turn * box.rotation,
            box.halfSize};
}

}  // namespace

void gatherScene(const FrameSnapshot& scene, std::span<const CarWheels> wheels, DrawList& out) {
    out.clear();
    const auto wheelsOf = [&](int car) {
        return car >= 0 && static_cast<size_t>(car) < wheels.size() ? &wheels[static_cast<size_t>(car)]
                                                                    : nullptr;
    };
    const std::vector<std::optional<OrientedBox>> bodies = carBodies(scene);
    for (const SnapshotPart& part : scene.parts) {
        const CarWheels* car = wheelsOf(part.car);
        OrientedBox placed = part.box;
        if (part.car >= 0) {
            const SnapshotCar& owner = scene.cars[static_cast<size_t>(part.car)];
            const std::optional<OrientedBox>& body = bodies[static_cast<size_t>(part.car)];
            if (body && part.look->model.starts_with(kPartModels))
                placed = onBody(placed, part.look->model, owner.pose, *body);
            if (car) placed = drawnWith(placed, owner, car);
        }
        const DrawnBox box{placed, part.look->colour, part.look->surface};
        if (part.look->model.empty()) {
            out.boxes.push_back(box);
            continue;
        }
        DrawnModel model{&part.look->model, box};
        if (car) {
            model.wheelRoll = car->roll;
            model.steer = car->steer;
        }
        out.models.push_back(model);
        if (part.look->model.starts_with(kCarModels)) out.shadows.push_back(shadowUnder(box.box));
    }
    // A car that the scene gives no paint of its own is drawn as its body.
    for (size_t i = 0; i < scene.cars.size(); ++i) {
        const SnapshotCar& car = scene.cars[i];
        if (car.paintedInside || !car.shown) continue;
        const OrientedBox body = drawnWith(car.body, car, wheelsOf(static_cast<int>(i)));
        out.boxes.push_back({body, kBodyColour});
        out.shadows.push_back(shadowUnder(body));
    }
}

std::vector<DrawnBox> sceneBoxes(const FrameSnapshot& scene) {
    DrawList list;
    gatherScene(scene, {}, list);
    for (const DrawnModel& model : list.models) list.boxes.push_back(model.box);
    return std::move(list.boxes);
}

}  // namespace carsim
