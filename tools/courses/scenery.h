#pragma once
// What stands by a course's road and under it: pillars under raised road, railings along bridges,
// street lamps, trees or palms, barriers outside the bends and signs before them. Drawn only: none of
// it is solid, so the course drives as before.
#include <vector>

#include "tools/courses/road.h"
#include "tools/courses/scene_tree.h"

namespace carsim::courses {

struct Grounds {
    float groundTop = 0, waterSurface = 0;  // heights
    Rect ground;                            // the ground's plan
    const std::vector<Rect>* lakes = nullptr;
};

// The objects of the course's group `Scenery`, in order; empty when there is nothing to stand.
Json layScenery(const Course& course, const Road& road, const Grounds& grounds);

}  // namespace carsim::courses
