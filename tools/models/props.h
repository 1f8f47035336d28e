#pragma once
// The models that are not cars, each made here in a few shapes: the star, the missile, the car parts
// the player wins, and the city's trees, palms, street lamps and traffic props.
#include <string>
#include <utility>
#include <vector>

#include "tools/models/glb.h"

namespace carsim::models {

// Each with its file name in content/models (without ".glb").
std::vector<std::pair<std::string, Model>> propModels();

// The size of a model's rest pose and the middle of its bounds, in glTF's axes.
struct Bounds {
    Vec3 size, middle;
};
Bounds boundsOf(const Model& model);

// The bounds of the prop of that file name (as propModels names them); throws when there is none.
const Bounds& propBounds(const std::string& name);

}  // namespace carsim::models
