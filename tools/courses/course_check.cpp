#include "tools/courses/course_check.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>

#include "catalogue/scene_names.h"
#include "missions/stars.h"
#include "missions/zones.h"
#include "tools/courses/description.h"

namespace carsim::courses {
namespace {

constexpr float kSupportReach = 3;  // m: a point counts as on the road when a solid's top is this far below
constexpr float kSampleStep = 1;
constexpr size_t kStarsToldOneByOne = 3;  // more stars failing alike are told in one line    // m between the
                                          // points of a course that are tested

enum class Role { star, goal, water };

bool among(std::string_view scene, const scenes::Family& family) {
    return std::find(family.begin(), family.end(), scene) != family.end();
}

// What a component class makes of its object in a game, from the missions' own tables.
std::optional<Role> roleOf(std::string_view className) {
    for (const StarRow& row : kStarRows)
        if (row.pickupClass == className) return Role::star;
    for (const SwitchRow& row : kZoneSwitchRows) {
        if (row.className != className) continue;
        if (among(row.target, scenes::loadingMissionWin) || row.target == scenes::cityRunWin)
            return Role::goal;
        if (among(row.target, scenes::loadingWaterLoss) || row.target == scenes::mission1WaterLoss)
            return Role::water;
    }
    return std::nullopt;
}

bool hasRole(Node& node, Role role) {
    if (!node.triggerSize()) return false;
    return std::any_of(node.components().begin(), node.components().end(),
                       [&](const ComponentSlot& slot) { return roleOf(slot.info->name) == role; });
}

bool isWithin(const Node* node, const Node* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor) return true;
    return false;
}

std::string where(Vec3 p) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << "(" << p.x << ", " << p.z << ")";
    return text.str();
}

float planDistance(Vec3 p, Vec3 a, Vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z, span = dx * dx + dz * dz;
    const float t = span > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / span, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

// One course and its game: the object that holds it and what lies inside that object.
class GameCheck {
public:
    GameCheck(const Scene& scene, const Node& course, const std::string& file)
        : scene_(scene), course_(course), game_(course.parent()), file_(file) {
        collect(*game_);
        for (Node* solid : scene.solids)
            if (presentWithGame(solid)) solids_.push_back(solid);
    }

    std::vector<std::string> faults() {
        if (!checkReach()) return std::move(faults_);
        checkStars();
        checkGoals();
        checkGround();
        checkBlocking();
        return std::move(faults_);
    }

private:
    void collect(const Node& node) {
        for (const auto& child : node.children()) {
            for (Role role : {Role::star, Role::goal, Role::water})
                if (hasRole(*child, role))
                    (role == Role::star   ? stars_
                     : role == Role::goal ? goals_
                                          : waters_)
                        .push_back(child.get());
            collect(*child);
        }
    }

    // A solid takes part while the course's game is on: every object above it that the game's own
    // turning on does not cover is on.
    bool presentWithGame(const Node* solid) const {
        for (const Node* node = solid; node; node = node->parent()) {
            if (isWithin(&course_, node)) return true;
            if (!node->isOn()) return false;
        }
        return true;
    }

    void fault(const Node& node, const std::string& reason) {
        faults_.push_back(file_ + ": object \"" + node.path() + "\": " + reason);
    }

    // Straight down from the point, within `reach`, lies the top face of a solid (a ramp's too).
    bool onRoad(Vec3 p, float reach = kSupportReach) const {
        return std::any_of(solids_.begin(), solids_.end(), [&](const Node* solid) {
            const OrientedBox box = solid->box(solid->solid()->size);
            const Mat3 toLocal = box.rotation.transposed();
            const Vec3 local = toLocal * (p - box.centre), down = toLocal * Vec3{0, 1, 0};
            if (down.y < 1e-3f) return false;  // a box on its side has no top to drive on
            const float drop = (local.y - box.halfSize.y) / down.y;
            const Vec3 hit = local - down * drop;
            return drop >= 0 && drop <= reach && std::fabs(hit.x) <= box.halfSize.x &&
                   std::fabs(hit.z) <= box.halfSize.z;
        });
    }

    const Node* waterUnder(Vec3 p) const {
        for (const Node* water : waters_) {
            const OrientedBox box = water->box(*water->triggerSize());
            const Vec3 local = box.rotation.transposed() * (p - box.centre);
            if (std::fabs(local.x) <= box.halfSize.x && std::fabs(local.z) <= box.halfSize.z && local.y > 0)
                return water;
        }
        return nullptr;
    }

    // A star must sit on the road and on the course, within reach of a car that drives the course.
    // Many stars that fail alike (a course that ends early, a road moved) are told in one line.
    void checkStars() {
        const std::vector<Vec3>& points = course_.course();
        const Node* car = scene_.firstTagged("Player");
        const float carHalfWidth = car && car->bodySize() ? car->bodySize()->x / 2 : 1;
        std::vector<std::pair<const Node*, std::string>> offRoad, offCourse;
        for (const Node* star : stars_) {
            const Vec3 p = star->worldPosition();
            if (!onRoad(p)) offRoad.emplace_back(star, "star: off the road, no solid under it");
            float nearest = points.size() == 1 ? planDistance(p, points[0], points[0]) : 1e30f;
            size_t leg = 0;
            for (size_t i = 0; i + 1 < points.size(); ++i)
                if (const float d = planDistance(p, points[i], points[i + 1]); d < nearest) {
                    nearest = d;
                    leg = i;
                }
            const float reach = carHalfWidth + std::max(star->triggerSize()->x, star->triggerSize()->z) / 2;
            if (nearest <= reach) continue;
            std::ostringstream text;
            text << std::fixed << std::setprecision(1) << "star: the course of \"" << course_.path()
                 << "\" passes " << nearest << " m from it, beyond a car's reach";
            if (leg + 2 >= points.size() && planDistance(p, points.back(), points.back()) <= nearest + 0.01f)
                text << "; it lies beyond the course's end (does the goal come before the road's last star?)";
            offCourse.emplace_back(star, text.str());
        }
        for (const auto* alike : {&offRoad, &offCourse}) {
            if (alike->size() <= kStarsToldOneByOne) {
                for (const auto& [star, reason] : *alike) fault(*star, reason);
            } else {
                fault(*alike->front().first, "and " + std::to_string(alike->size() - 1) + " more of the " +
                                                 std::to_string(stars_.size()) +
                                                 " stars: " + alike->front().second);
            }
        }
    }

    // A car that drives the course meets no solid in its way: a probe the size of a car's cabin, from
    // 0.7 m above the road (the course runs 1 m above it) up, along every metre of the course. Solids
    // that move (a spinner) are the level's hazards, not walls.
    void checkBlocking() {
        const std::vector<Vec3>& points = course_.course();
        std::vector<const Node*> met;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i], leg = points[i + 1] - a;
            const float length = std::sqrt(dot(leg, leg));
            if (length < 1e-3f) continue;
            const float heading = std::atan2(leg.x, leg.z) * 180 / std::numbers::pi_v<float>;
            const long steps = std::max(1L, static_cast<long>(std::ceil(length / kSampleStep)));
            for (long k = 0; k <= steps; ++k) {
                const Vec3 p = a + leg * (static_cast<float>(k) / static_cast<float>(steps));
                const OrientedBox probe{
                    p + Vec3{0, 0.3f, 0}, Mat3::fromEuler({0, heading, 0}), {0.7f, 0.6f, 0.5f}};
                for (const Node* solid : solids_) {
                    if (solid->motion() || std::find(met.begin(), met.end(), solid) != met.end()) continue;
                    if (!overlaps(probe, solid->box(solid->solid()->size))) continue;
                    met.push_back(solid);
                    fault(*solid, "solid: stands in the way of the course of \"" + course_.path() + "\" at " +
                                      where(p));
                }
            }
        }
    }

    void checkGoals() {
        if (goals_.empty()) return fault(course_, "course: its game holds no goal zone");
        const Vec3 end = course_.course().back();
        for (const Node* goal : goals_) {
            const OrientedBox box = goal->box(*goal->triggerSize());
            const Vec3 local = box.rotation.transposed() * (end - box.centre);
            if (std::fabs(local.x) > box.halfSize.x || std::fabs(local.y) > box.halfSize.y ||
                std::fabs(local.z) > box.halfSize.z)
                fault(*goal, "goal: the course of \"" + course_.path() +
                                 "\" does not end in it, so nothing reaches it");
        }
    }

    // Every point within a course's reach, so that the walks below end soon; the first beyond it is
    // reported, and nothing else is checked.
    bool checkReach() {
        const std::vector<Vec3>& points = course_.course();
        for (size_t i = 0; i < points.size(); ++i)
            for (const float v : {points[i].x, points[i].y, points[i].z})
                if (!(std::fabs(v) <= kReach)) {
                    fault(course_, "course[" + std::to_string(i) +
                                       "]: must lie within ±100000 m, the reach of a course");
                    return false;
                }
        return true;
    }

    // Every metre of the course runs over a solid; the first that does not is reported.
    void checkGround() {
        const std::vector<Vec3>& points = course_.course();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec3 a = points[i], leg = points[i + 1] - a;
            const long steps =
                std::max(1L, static_cast<long>(std::ceil(std::sqrt(dot(leg, leg)) / kSampleStep)));
            for (long k = 0; k <= steps; ++k) {
                const Vec3 p = a + leg * (static_cast<float>(k) / static_cast<float>(steps));
                if (onRoad(p)) continue;
                const Node* water =
                    onRoad(p, std::numeric_limits<float>::infinity()) ? nullptr : waterUnder(p);
                if (water)
                    return fault(course_, "course: crosses the water \"" + water->path() + "\" at " +
                                              where(p) + " without a bridge");
                return fault(course_, "course: leaves the road at " + where(p));
            }
        }
    }

    const Scene& scene_;
    const Node& course_;
    const Node* game_;
    std::string file_;
    std::vector<const Node*> solids_;
    std::vector<const Node*> stars_, goals_, waters_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> courseFaults(const Scene& scene, const std::string& file) {
    std::vector<std::string> faults;
    for (const Node* course : scene.courses)
        for (std::string& fault : GameCheck(scene, *course, file).faults())
            faults.push_back(std::move(fault));
    return faults;
}

bool reportCourseFaults(const Scene& scene, const std::string& file, std::ostream& out) {
    const std::vector<std::string> faults = courseFaults(scene, file);
    for (const std::string& fault : faults) out << fault << "\n";
    return !faults.empty();
}

}  // namespace carsim::courses
