#pragma once
// What makes a road impossible to lay: a stretch over a lake that is not a bridge, a road that runs
// into itself. Each fault goes to `fail`, with the field's path under `at` ("courses[0]").
#include <string>
#include <vector>

#include "tools/courses/description.h"
#include "tools/courses/road.h"
#include "tools/courses/scene_tree.h"

namespace carsim::courses {

std::string itemPath(const std::string& at, const char* key, size_t i);  // AT.KEY[I]

void checkBridges(const Course& course, const Road& road, const std::vector<Rect>& lakes,
                  const std::string& at, const Fail& fail);
void checkCrossings(const Course& course, const Road& road, const std::string& at, const Fail& fail);

}  // namespace carsim::courses
