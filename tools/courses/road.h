#pragma once
// A course's road as geometry: the centre line by station (metres driven from the start), the solid
// pieces that make it, and the rectangles of ground plan that the level is cut from.
#include <string>
#include <vector>

#include "platform/vec3.h"
#include "tools/courses/description.h"

namespace carsim::courses {

inline constexpr float kRoadThickness = 0.6f;

// A point on the road's surface, on its centre line, and the heading there (degrees, as `rotation` Y).
struct RoadPoint {
    Vec3 position;
    float heading = 0;
    int segment = -1;  // the index in the road list; -1 before the start, the count past the end
};

// A box of the road: centre, `rotation` Euler degrees, size.
struct Piece {
    std::string name;
    Vec3 centre, rotation, size;
    int segment = 0;
};

// An axis-aligned rectangle of the ground plan (x and z).
struct Rect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    bool contains(float x, float z) const { return x > x0 && x < x1 && z > z0 && z < z1; }
    Rect grown(float by) const { return {x0 - by, z0 - by, x1 + by, z1 + by}; }
};

Vec3 forwardOf(float heading);
Vec3 rightOf(float heading);

class Road {
public:
    explicit Road(const Course& course);

    float length() const { return length_; }
    // Past either end the road is carried on straight, level, along its heading there.
    RoadPoint at(float station) const;
    // A point beside the centre line: `offset` metres to the right, `height` above the surface.
    Vec3 beside(float station, float offset, float height) const;
    const std::vector<Piece>& pieces() const { return pieces_; }
    // The ground plan of every piece, for the level's extent.
    Rect extent() const;

private:
    struct Leg {
        float station;
        Vec3 start;
        float heading;
        const Segment* segment;
    };
    RoadPoint along(const Leg& leg, float distance, int index) const;
    void addPieces(const Leg& leg, int index);

    float width_;
    float length_ = 0;
    std::vector<Leg> legs_;
    std::vector<Piece> pieces_;
};

}  // namespace carsim::courses
