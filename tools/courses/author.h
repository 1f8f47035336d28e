#pragma once
// `carsim author`: lays every course description of the content into its scene file.
#include <filesystem>
#include <ostream>

#include "platform/registry.h"

namespace carsim::courses {

// Reads CONTENT/courses/NAME.json and CONTENT/scenes/NAME.json for every description, lays the
// courses and writes each scene to OUT/NAME.json. Every fault is reported, and then nothing is
// written; 0 when all were written. Given the registry, a laid scene that `carsim check` would refuse
// is refused, its stars' faults told at the description's fields.
int authorCourses(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder,
                  std::ostream& out, const Registry* registry = nullptr);

}  // namespace carsim::courses
