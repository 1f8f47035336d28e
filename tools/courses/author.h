#pragma once
// `carsim author`: lays every course description of the content into its scene file.
#include <filesystem>
#include <ostream>

namespace carsim::courses {

// Reads CONTENT/courses/NAME.json and CONTENT/scenes/NAME.json for every description, lays the
// courses and writes each scene to OUT/NAME.json. Every fault is reported, and then nothing is
// written; 0 when all were written.
int authorCourses(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder,
                  std::ostream& out);

}  // namespace carsim::courses
