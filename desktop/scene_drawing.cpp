#include "desktop/scene_drawing.h"

namespace carsim {
namespace {

constexpr Vec3 kBodyColour{0.8f, 0.8f, 0.86f};
constexpr std::string_view kCarModels = "models/cars/";  // every car stands in a shadow of its own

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
    for (const SnapshotPart& part : scene.parts) {
        const CarWheels* car = wheelsOf(part.car);
        const OrientedBox placed =
            car ? drawnWith(part.box, scene.cars[static_cast<size_t>(part.car)], car) : part.box;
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
