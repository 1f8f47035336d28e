#include "tools/courses/road_checks.h"

#include <cmath>

#include "engine/transform.h"

namespace carsim::courses {

std::string itemPath(const std::string& at, const char* key, size_t i) {
    return at + "." + key + "[" + std::to_string(i) + "]";
}

// The road's surface, edge to edge, over a lake must be a bridge.
void checkBridges(const Course& course, const Road& road, const std::vector<Rect>& lakes,
                  const std::string& at, const Fail& fail) {
    float station = 0;
    for (size_t k = 0; k < course.road.size(); ++k) {
        const Segment& s = course.road[k];
        // Each metre, counted whole: a float's `d += 1` stops changing beyond 2^24 m.
        const long metres = s.bridge ? -1 : static_cast<long>(s.length);
        for (long d = 0; d <= metres; ++d)
            for (float side : {-course.width / 2, 0.0f, course.width / 2}) {
                const Vec3 p = road.beside(station + static_cast<float>(d), side, 0);
                for (size_t m = 0; m < lakes.size(); ++m)
                    if (lakes[m].contains(p.x, p.z))
                        fail(itemPath(at, "road", k),
                             "crosses the lake " + itemPath(at, "lakes", m) + " but is not a bridge");
            }
        station += s.length;
    }
}

// Two stretches of road far apart along it but close on the plan and at one height run into
// each other; a road that closes its loop at its start does not.
void checkCrossings(const Course& course, const Road& road, const std::string& at, const Fail& fail) {
    const float step = 2, length = road.length(), w = course.width;
    std::vector<RoadPoint> samples;
    const long count = static_cast<long>(length / step);  // a description's reach bounds it
    for (long k = 0; k <= count; ++k) samples.push_back(road.at(static_cast<float>(k) * step));
    for (size_t i = 0; i < samples.size(); ++i)
        for (size_t j = i + 1; j < samples.size(); ++j) {
            const float si = static_cast<float>(i) * step, sj = static_cast<float>(j) * step;
            if (sj - si < 3 * w || (si < 2 * w && sj > length - 2 * w)) continue;
            const Vec3 d = samples[j].position - samples[i].position;
            if (std::hypot(d.x, d.z) < w && std::fabs(d.y) < 3)
                fail(itemPath(at, "road", static_cast<size_t>(samples[j].segment)),
                     "the road runs into itself (" +
                         itemPath(at, "road", static_cast<size_t>(samples[i].segment)) + ")");
        }
}

}  // namespace carsim::courses
