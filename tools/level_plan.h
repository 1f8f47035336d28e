#pragma once
// The marks of a level's plan (`carsim shot --map`): what the picture of the ground alone does not
// tell, drawn flat above it — the zones by their role, the stars, the autopilot's course, the spawn
// points and the player's car.
#include <vector>

#include "desktop/scene_drawing.h"
#include "engine/scene.h"

namespace carsim {

std::vector<DrawnBox> planMarks(Scene& scene, const std::vector<DrawnBox>& drawn);

}  // namespace carsim
