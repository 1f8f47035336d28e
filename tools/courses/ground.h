#pragma once
// The level's ground: the plan around the road with the lakes cut out, as few boxes as a grid gives.
#include <vector>

#include "tools/courses/road.h"

namespace carsim::courses {

std::vector<Rect> cutGround(const Rect& area, const std::vector<Rect>& lakes);

}  // namespace carsim::courses
