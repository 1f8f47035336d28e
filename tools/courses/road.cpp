/*
 * Turns a course's list of segments into a centre line that can be looked up by station, and into
 * the solid boxes of the road. The constructor chains the segments into legs, each starting where
 * the one before ended, and cuts each leg into pieces as it goes. Lookups by station go through
 * `at`, which picks the leg and leaves the geometry to `along`. The legs point into the course's
 * own segment list, so the course must outlive the road. Headings are in degrees, 0 along +z and
 * 90 along +x.
 */
#include "tools/courses/road.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/transform.h"

namespace carsim::courses {
namespace {

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr float kOverlap = 0.02f;  // each piece reaches this far into the next, so no seam opens
constexpr float kArcStep = 10;     // degrees of an arc that one straight piece stands for

float lengthOf(Vec3 v) {
    return std::sqrt(dot(v, v));
}

}  // namespace

Vec3 forwardOf(float heading) {
    return {static_cast<float>(std::sin(heading * kRadians)), 0,
            static_cast<float>(std::cos(heading * kRadians))};
}

Vec3 rightOf(float heading) {
    return {static_cast<float>(std::cos(heading * kRadians)), 0,
            static_cast<float>(-std::sin(heading * kRadians))};
}

Road::Road(const Course& course) : width_(course.width) {
    Vec3 position = course.start;
    float heading = course.heading;
    for (const Segment& segment : course.road) {
        // `length_` is still the station of this leg's start and grows only at the end of the
        // round: segments of 50 and 30 m give legs at 0 and 50.
        const Leg leg{length_, position, heading, &segment};
        legs_.push_back(leg);
        const RoadPoint end = along(leg, segment.length, static_cast<int>(legs_.size()) - 1);
        addPieces(leg, static_cast<int>(legs_.size()) - 1);
        position = end.position;
        heading = end.heading;
        length_ += segment.length;
    }
}

RoadPoint Road::along(const Leg& leg, float distance, int index) const {
    const Segment& s = *leg.segment;
    if (s.turn == 0) {
        const Vec3 p = leg.start + forwardOf(leg.heading) * distance;
        return {{p.x, p.y + s.rise * distance / s.length, p.z}, leg.heading, index};
    }
    // The centre line turns about a point `radius` to the side it turns to.
    const double sign = s.turn > 0 ? 1 : -1;
    const double from = leg.heading * kRadians;
    // The angle comes from distance and radius, not from the segment's turn, so its length must
    // match the two. From heading 0 with radius 10 to the right, 15.7 m give about 90 degrees and
    // an offset of 10 in x and 10 in z.
    const double to = from + sign * distance / s.radius;
    const double r = s.radius * sign;
    const Vec3 offset{static_cast<float>(r * (std::cos(from) - std::cos(to))), 0,
                      static_cast<float>(r * (std::sin(to) - std::sin(from)))};
    return {leg.start + offset, static_cast<float>(to / kRadians), index};
}

// Needs at least one segment, as front() and back() of an empty list are undefined. A station
// right on a joint belongs to the earlier leg.
RoadPoint Road::at(float station) const {
    if (station < 0) {
        const Leg& first = legs_.front();
        return {first.start + forwardOf(first.heading) * station, first.heading, -1};
    }
    for (size_t i = 0; i < legs_.size(); ++i) {
        const Leg& leg = legs_[i];
        if (station <= leg.station + leg.segment->length)
            return along(leg, station - leg.station, static_cast<int>(i));
    }
    const Leg& last = legs_.back();
    // The count is only the label the point carries; `along` does not index with it.
    RoadPoint end = along(last, last.segment->length, static_cast<int>(legs_.size()));
    end.position = end.position + forwardOf(end.heading) * (station - length_);
    return end;
}

Vec3 Road::beside(float station, float offset, float height) const {
    const RoadPoint p = at(station);
    const Vec3 side = p.position + rightOf(p.heading) * offset;
    return {side.x, side.y + height, side.z};
}

// A straight is one box, tilted to its climb; an arc is a row of short straight boxes along its
// chords, each long enough that the outside of the bend stays closed.
void Road::addPieces(const Leg& leg, int index) {
    const Segment& s = *leg.segment;
    const std::string name = "Segment" + std::to_string(index + 1);
    // 95 degrees give 9.5 and so 10 pieces; the 1e-4 keeps rounding noise from making 10 out of an
    // exact 9.
    const int count = s.turn == 0 ? 1 : static_cast<int>(std::ceil(std::fabs(s.turn) / kArcStep - 1e-4));
    for (int i = 0; i < count; ++i) {
        const RoadPoint a = along(leg, s.length * static_cast<float>(i) / static_cast<float>(count), index);
        const RoadPoint b =
            along(leg, s.length * static_cast<float>(i + 1) / static_cast<float>(count), index);
        const Vec3 chord = b.position - a.position;
        const float run = std::hypot(chord.x, chord.z);
        const float heading = s.turn == 0 ? leg.heading : (a.heading + b.heading) / 2;
        const float pitch = static_cast<float>(-std::atan2(chord.y, run) / kRadians);
        // Boxes that meet at an angle gape at the outer edge; half of this length at either end
        // closes the gap. A road 8 m wide in steps of 10 degrees gets 8 * tan(5) = 0.70 m.
        const float outside =
            s.turn == 0 ? 0.0f
                        : width_ * static_cast<float>(std::tan(std::fabs(s.turn) / static_cast<float>(count) /
                                                               2 * kRadians));
        const Vec3 rotation{pitch, heading, 0};
        const Vec3 up = Mat3::fromEuler(rotation).column(1);
        // Sinking the box along its own up axis, not straight down, keeps its top face on the
        // centre line on a slope too.
        const Vec3 centre = (a.position + b.position) * 0.5f - up * (kRoadThickness / 2);
        pieces_.push_back({count == 1 ? name : name + "-" + std::to_string(i + 1),
                           centre,
                           rotation,
                           {width_, kRoadThickness, lengthOf(chord) + outside + 2 * kOverlap},
                           index});
    }
}

Rect Road::extent() const {
    // Starts inside out so that the first corner sets all four sides; with no pieces it stays that
    // way.
    Rect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Piece& p : pieces_) {
        const Vec3 along = forwardOf(p.rotation.y) * (p.size.z / 2);
        const Vec3 across = rightOf(p.rotation.y) * (p.size.x / 2);
        for (const Vec3 corner : {p.centre + along + across, p.centre + along - across,
                                  p.centre - along + across, p.centre - along - across}) {
            r.x0 = std::min(r.x0, corner.x);
            r.z0 = std::min(r.z0, corner.z);
            r.x1 = std::max(r.x1, corner.x);
            r.z1 = std::max(r.z1, corner.z);
        }
    }
    return r;
}

}  // namespace carsim::courses
