#pragma once
// Lays a scene's courses into its scene file: the made groups (road, ground, stars, props) are written
// anew, the placed objects get their place, zone and motion, and every other key the scene author
// wrote stays as it was.
#include <string>

#include <nlohmann/json.hpp>

#include "tools/courses/description.h"
#include "tools/models/cars.h"

namespace carsim::courses {

// The scene file's new text; throws DescriptionError, naming `file` and the field, for a course that
// cannot be laid (an object it places is missing, a road that crosses a lake without a bridge, …).
// The garage's painted bodies are the models of `cars`.
std::string layCourses(const SceneCourses& description, nlohmann::ordered_json scene, const std::string& file,
                       const std::vector<models::CarDescription>& cars);

}  // namespace carsim::courses
