#pragma once
// Lays the garage on a driving scene's car: every car model in every paint with its picker, the
// reward parts with their parts component, the in-game car selector and the graphics settings, all
// from the game's own catalogues, so that a scene never lists a car, a paint or a part by hand.
#include <string>
#include <vector>

#include "tools/courses/description.h"
#include "tools/courses/scene_tree.h"
#include "tools/models/cars.h"

namespace carsim::courses {

// Makes the group "Garage" inside the garage's car; returns the paths of the made groups whose items
// take a line each.
// Each painted body is its model (`cars`, content/models/cars.json) where a description names it.
std::vector<std::string> layGarage(const Garage& garage, const std::vector<models::CarDescription>& cars,
                                   SceneTree& tree, const Fail& fail);

}  // namespace carsim::courses
