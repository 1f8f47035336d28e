#include "desktop/scene_drawing.h"

#include "desktop/scene_view.h"

namespace carsim {
namespace {

constexpr Vec3 kBodyColour{0.8f, 0.8f, 0.86f};
constexpr std::string_view kCarModels = "models/cars/";  // every car stands in a shadow of its own

template <typename Visit>
void forEachActive(const Node& node, Visit& visit) {
    for (const auto& child : node.children()) {
        if (!child->isOn()) continue;
        visit(*child);
        forEachActive(*child, visit);
    }
}

// True when something inside `node` is drawn: a car's paint and parts.
bool drawsInside(const Node& node) {
    bool found = false;
    auto visit = [&](const Node& inner) { found = found || inner.solid() || inner.visual(); };
    forEachActive(node, visit);
    return found;
}

// The car that `node` is or lies inside, as the wheels list has it.
const CarWheels* wheelsOf(const Node& node, std::span<const CarWheels> wheels) {
    for (const Node* at = &node; at; at = at->parent())
        if (at->car()) {
            for (const CarWheels& car : wheels)
                if (car.car == at) return &car;
            return nullptr;
        }
    return nullptr;
}

// The car's footprint a little wider and longer than its body, just above the bottom of its box.
OrientedBox shadowUnder(const OrientedBox& body) {
    const Vec3 down = body.rotation.column(1) * -(body.halfSize.y - 0.03f);
    return {body.centre + down, body.rotation, {body.halfSize.x + 0.25f, 0.01f, body.halfSize.z + 0.35f}};
}

// A box of `car`, or of what is inside it, where the car is drawn.
OrientedBox drawnWith(const OrientedBox& box, const CarWheels* car) {
    if (!car || !car->drawn) return box;
    const Mat3 turn = car->drawn->rotation * car->car->worldRotation().transposed();
    return {car->drawn->position + turn * (box.centre - car->car->worldPosition()), turn * box.rotation,
            box.halfSize};
}

}  // namespace

void gatherScene(const Scene& scene, std::span<const CarWheels> wheels, DrawList& out) {
    out.clear();
    auto visit = [&](const Node& node) {
        const CarWheels* car = wheelsOf(node, wheels);
        for (const auto* part : {&node.solid(), &node.visual()}) {
            if (!*part) continue;
            const DrawnBox box{drawnWith(node.box((*part)->size), car), (*part)->colour, (*part)->surface};
            if ((*part)->model.empty()) {
                out.boxes.push_back(box);
                continue;
            }
            DrawnModel model{&(*part)->model, box};
            if (car) {
                model.wheelRoll = car->roll;
                model.steer = car->steer;
            }
            out.models.push_back(model);
            if ((*part)->model.starts_with(kCarModels)) out.shadows.push_back(shadowUnder(box.box));
        }
    };
    forEachActive(scene.root, visit);
    // A car that the scene gives no paint of its own is drawn as its body.
    for (const Node* car : playerCars(scene))
        if (!drawsInside(*car)) {
            const OrientedBox body = drawnWith(car->box(*car->bodySize()), wheelsOf(*car, wheels));
            out.boxes.push_back({body, kBodyColour});
            out.shadows.push_back(shadowUnder(body));
        }
}

std::vector<DrawnBox> sceneBoxes(const Scene& scene) {
    DrawList list;
    gatherScene(scene, {}, list);
    for (const DrawnModel& model : list.models) list.boxes.push_back(model.box);
    return std::move(list.boxes);
}

}  // namespace carsim
