#include "tools/courses/ground.h"

#include <algorithm>

namespace carsim::courses {

// The ground left when the lakes are cut out: the plan split at every lake edge into a grid, the
// cells that no lake holds joined into rows, and rows of equal span joined into rectangles.
std::vector<Rect> cutGround(const Rect& area, const std::vector<Rect>& lakes) {
    std::vector<float> xs{area.x0, area.x1}, zs{area.z0, area.z1};
    for (const Rect& l : lakes) {
        for (float x : {l.x0, l.x1}) xs.push_back(std::clamp(x, area.x0, area.x1));
        for (float z : {l.z0, l.z1}) zs.push_back(std::clamp(z, area.z0, area.z1));
    }
    for (auto* edges : {&xs, &zs}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    std::vector<Rect> done, open;
    for (size_t j = 0; j + 1 < zs.size(); ++j) {
        std::vector<Rect> row;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const float x = (xs[i] + xs[i + 1]) / 2, z = (zs[j] + zs[j + 1]) / 2;
            if (std::any_of(lakes.begin(), lakes.end(), [&](const Rect& l) { return l.contains(x, z); }))
                continue;
            if (!row.empty() && row.back().x1 == xs[i])
                row.back().x1 = xs[i + 1];
            else
                row.push_back({xs[i], zs[j], xs[i + 1], zs[j + 1]});
        }
        std::vector<Rect> next;
        for (Rect r : row) {
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](const Rect& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
            if (above != open.end()) {
                r.z0 = above->z0;
                open.erase(above);
            }
            next.push_back(r);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

}  // namespace carsim::courses
