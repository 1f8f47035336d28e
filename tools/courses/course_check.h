#pragma once
// What `carsim check` finds wrong with the courses of a loaded scene: a star off the road or off the
// course, a goal zone that the course does not end in, a course that leaves the road or crosses water
// without a bridge. A game is the object that holds a course; its stars, goals and water are inside it.
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace carsim::courses {

// One line per fault: FILE: object "PATH": REASON.
std::vector<std::string> courseFaults(const Scene& scene, const std::string& file);

// Writes the faults; true when there was one.
bool reportCourseFaults(const Scene& scene, const std::string& file, std::ostream& out);

}  // namespace carsim::courses
