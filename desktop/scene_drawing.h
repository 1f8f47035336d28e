#pragma once
// What is drawn of a scene: every `solid` and `visual` that the current screen shows as its box or its
// model, each player's car that has no paint of its own as its body, and a shadow under every car.
#include <optional>
#include <span>

#include "desktop/world_renderer.h"
#include "engine/frame_snapshot.h"

namespace carsim {

// How a car's wheels stand now: what the models inside it turn their wheel nodes by; and where the car
// is drawn, when that is not where its object is now (between two physics steps, leaning on its springs):
// everything inside it is drawn there. One for each of the snapshot's cars, in its order.
struct CarWheels {
    float roll = 0, steer = 0;  // radians
    std::optional<Pose> drawn;
};

// Fills `out` (cleared first) with what the snapshot shows; `wheels` is empty or one for each car.
void gatherScene(const FrameSnapshot& scene, std::span<const CarWheels> wheels, DrawList& out);

// The boxes of what is drawn, each model as the box it fills.
std::vector<DrawnBox> sceneBoxes(const FrameSnapshot& scene);

}  // namespace carsim
