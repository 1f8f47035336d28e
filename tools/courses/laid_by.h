#pragma once
// Which field of a course description laid an object of the scene: a fault that the laid scene's
// load or the course checks find in it is the description's, and is told at that field.
#include <optional>
#include <string>

#include "tools/courses/description.h"

namespace carsim::courses {

struct LaidBy {
    std::string field;   // the description's path: "courses[0].props[2].solid"
    std::string kind;    // what is laid many times alike from it ("stars", "road pieces"), else ""
    bool exact = false;  // the field says all that the scene's field said, which the fault need not repeat
};

// The field that laid `field` of the object at `path` ("Stars/Star4", "trigger.size"); none when the
// scene author wrote it.
std::optional<LaidBy> laidBy(const SceneCourses& description, const std::string& path,
                             const std::string& field);

}  // namespace carsim::courses
