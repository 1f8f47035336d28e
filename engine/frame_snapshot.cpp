/*
 * Flattens the engine's scene into lists that a front end can draw without the tree. takeSnapshot
 * gathers the player cars in one walk, makes an entry for each, lets the physics' players fill in
 * theirs, then walks the tree again for the parts on screen. A car's index in the gathered list is
 * also its index in `out.cars`, so those entries must exist before the later steps use them.
 */
#include "engine/frame_snapshot.h"

#include "engine/engine.h"
#include "engine/screens.h"

namespace carsim {
namespace {

struct Walk {
    const ScreenView& view;
    const std::vector<const Node*>& cars;
    FrameSnapshot& out;

    int carIndex(const Node& node) const {
        for (size_t i = 0; i < cars.size(); ++i)
            if (cars[i] == &node) return static_cast<int>(i);
        return -1;
    }

    // `car`: the player's car that `node` lies in as its nearest object with a car (whose wheels and
    // drawn pose it follows), or -1; `inside`: the player's car that it lies in at all, or -1.
    void visit(const Node& node, int car, int inside) {
        for (const auto& child : node.children()) {
            // Skips the whole subtree, so a player's car below a hidden node keeps `shown` false.
            if (!child->isOn() || view.hidesFromWorld(*child)) continue;
            const int index = carIndex(*child);
            if (index >= 0) out.cars[static_cast<size_t>(index)].shown = true;
            // A car that is not a player's resets this to -1: inside car 0, its parts get -1 yet
            // still mark car 0 as painted inside.
            const int in = child->car() ? index : car;
            for (const auto* part : {&child->solid(), &child->visual()}) {
                if (!*part) continue;
                out.parts.push_back({child->box((*part)->size), &**part, in});
                // `inside` comes from the parent, so a car's own solid or visual does not count,
                // only what its descendants draw.
                if (inside >= 0) out.cars[static_cast<size_t>(inside)].paintedInside = true;
            }
            visit(*child, in, index >= 0 ? index : inside);
        }
    }
};

void activeTagged(const Node& node, std::vector<const Node*>& cars) {
    for (const auto& child : node.children()) {
        if (!child->isOn()) continue;
        // The body is required because takeSnapshot dereferences bodySize() for each car listed
        // here.
        if (child->tag() == "Player" && child->bodySize()) cars.push_back(child.get());
        activeTagged(*child, cars);
    }
}

// The physics' player `player` drives one of the snapshot's cars: where it is drawn, its wheels.
void driven(const Engine& engine, size_t player, const CarState& state, const std::vector<const Node*>& cars,
            FrameSnapshot& out) {
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i] != state.node) continue;
        SnapshotCar& car = out.cars[i];
        car.player = static_cast<int>(player);
        // Without a drawn pose the car stands at its present one, which takeSnapshot has already
        // set.
        car.between = engine.drawnPose(*state.node).value_or(car.pose);
        car.forwardSpeed = state.forwardSpeed;
        car.wheelbase = state.wheelbase;
        car.steer = state.steer;
        car.wheelRoll = state.wheelRoll;
    }
}

}  // namespace

std::vector<const Node*> playerCars(const Scene& scene) {
    std::vector<const Node*> cars;
    activeTagged(scene.root, cars);
    return cars;
}

void takeSnapshot(const Engine& engine, bool debug, FrameSnapshot& out) {
    // Emptied before the scene check, so without a scene nothing of the previous one remains.
    out.parts.clear();
    out.cars.clear();
    out.cameras.clear();
    out.chimes.clear();
    out.blocks.clear();
    out.scene = engine.scenesOpened();
    const Scene* scene = engine.scene();
    out.hasScene = scene != nullptr;
    if (!scene) return;
    const ScreenView view(*scene, debug);
    const std::vector<const Node*> cars = playerCars(*scene);
    for (const Node* car : cars) {
        SnapshotCar& drawn = out.cars.emplace_back();
        drawn.body = car->box(*car->bodySize());
        drawn.pose = car->worldPose();
    }
    for (size_t player = 0; player < kPlayers; ++player)
        if (const std::optional<CarState> state = engine.playerCar(player))
            driven(engine, player, *state, cars, out);
    Walk{view, cars, out}.visit(scene->root, -1, -1);
    for (const Node* camera : scene->cameras)
        if (camera->isActive()) {
            const CameraPart& part = *camera->cameraPart();
            out.cameras.push_back(
                {camera->worldPose(), part.depth(), part.aspect(), part.farClip(), part.main});
        }
    // Unlike cameras, chimes that are off are listed too, which keeps positions matched to
    // `scene->chimes`.
    for (const Node* chime : scene->chimes) out.chimes.push_back(chime->cameOn());
    out.blocks = gatherBlocks(*scene, out.scene, engine.services().shaper, debug);
}

FrameSnapshot snapshotOf(const Engine& engine, bool debug) {
    FrameSnapshot snapshot;
    takeSnapshot(engine, debug, snapshot);
    return snapshot;
}

}  // namespace carsim
