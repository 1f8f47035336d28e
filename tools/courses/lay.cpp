/*
 * Writes the courses of a description into a scene and returns the scene as text. For each course
 * a CourseLayer works out the ground and the lakes from the road, moves the scene's own objects to
 * their stations, and makes the groups of road, ground, stars, props and scenery anew; walls
 * around all the courses and the garage follow. Faults are gathered along the way, so one run can
 * report several, and they are thrown together before any text is made. The groups travel as paths
 * and become addresses only when the tree no longer changes, because the writer knows its one-line
 * arrays by address.
 */
#include "tools/courses/lay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

#include "engine/nearest_name.h"
#include "engine/transform.h"
#include "tools/courses/description_faults.h"
#include "tools/courses/garage.h"
#include "tools/courses/ground.h"
#include "tools/courses/json_writer.h"
#include "tools/courses/road.h"
#include "tools/courses/road_checks.h"
#include "tools/courses/scene_tree.h"
#include "tools/courses/scenery.h"

namespace carsim::courses {
namespace {

// Heights below the road's start: the ground's top, a lake's surface, and the loss zones that catch
// a car falling through a lake (right under it) or off the ground (the sea, deeper).
constexpr float kGroundTop = -0.1f, kGroundThickness = 2;
// This is the middle of the drawn water: a lake's slab is 0.2 thick, so it reaches from -1.0 to
// -0.8. The ground boxes reach from -0.1 down to -2.1, so the water lies inside their depth and
// their sides form the shore.
constexpr float kWaterSurface = -0.9f;
// Depths are the middles of the zones: a lake's reaches from -4 to -2 and the sea's from -8 to -6,
// so a car that sinks through a lake meets the lake's zone first.
constexpr float kLakeLossDepth = -3, kSeaLossDepth = -7, kLossThickness = 2;
constexpr float kSeaReach = 40;        // metres of sea beyond the ground that still catch a fall
constexpr float kSeaDrawn = 200;       // and that are drawn
constexpr float kEdgeThickness = 1;    // of the walls around a ground that has edges
constexpr float kHorizon = 4000;       // metres of ground drawn around it, to the horizon
constexpr float kHorizonBelow = 0.4f;  // and how far under the ground's top, hidden where they overlap
constexpr float kCourseHeight = 1;     // waypoints and stars, above the road's surface
constexpr float kStraightStep = 30;    // metres between waypoints on a straight
constexpr float kRadian = std::numbers::pi_v<float> / 180;

constexpr Vec3 kRoadColor{0.32f, 0.32f, 0.34f}, kBridgeColor{0.55f, 0.42f, 0.28f};
constexpr Vec3 kGroundColor{0.33f, 0.55f, 0.27f}, kWaterColor{0.16f, 0.38f, 0.7f};
constexpr Vec3 kEdgeColor{0.62f, 0.6f, 0.55f}, kHorizonColor{0.3f, 0.5f, 0.25f};
constexpr Vec3 kStarColor{1, 0.8f, 0.1f}, kStarShape{1, 1, 0.25f};

std::string metres(float m) {
    std::ostringstream text;
    text << m << " m";
    return text.str();
}

Json box(Vec3 size, Vec3 color, const std::string& surface = "", const std::string& model = "") {
    // An empty surface or model is left out, so the scene holds the key only when there is
    // something to say.
    Json out{{"size", vector(size)}, {"color", vector(color)}};
    if (!surface.empty()) out["surface"] = surface;
    if (!model.empty()) out["model"] = model;
    return out;
}

Json box(const Box& b) {
    return box(b.size, b.color, b.surface, b.model);
}

Vec3 centreOf(const Rect& r, float y) {
    return {(r.x0 + r.x1) / 2, y, (r.z0 + r.z1) / 2};
}
Vec3 sizeOf(const Rect& r, float height) {
    return {r.x1 - r.x0, height, r.z1 - r.z0};
}

// Lays one course. Call lay() once: it fills ground_ and then lakes_, which the later steps read,
// and a second call would append the lakes again. Faults that spoil one value are told and the
// laying goes on; a fault that leaves nothing to work with goes through fail, which leaves the
// step, and the attempt around it lets the next step run.
class CourseLayer {
public:
    CourseLayer(const Course& course, std::string at, SceneTree& tree, const DescriptionFaults& faults)
        : course_(course), at_(std::move(at)), tree_(tree), faults_(faults), road_(course) {}

    // Lays the course; returns the paths of the groups it made, whose items take a line each.
    std::vector<std::string> lay() {
        // The ground is rounded outwards to whole metres, so the margin is never cut: -12.3 to
        // 45.2 becomes -13 to 46. It is set before the first return below because layCourses reads
        // ground() even when the course could not be laid.
        const Rect r = road_.extent().grown(course_.margin);
        ground_ = {std::floor(r.x0), std::floor(r.z0), std::ceil(r.x1), std::ceil(r.z1)};
        // An empty path means the scene's top level, which needs no lookup.
        if (!course_.under.empty() && !tree_.find(course_.under)) {
            faults_.tell(at_ + ".under", "the scene has no object \"" + course_.under + "\"" +
                                             didYouMean(course_.under, tree_.paths()));
            return {};
        }
        // Needs ground_, and must come before the bridge check, the water, the ground and the
        // scenery, which all use the lakes' rectangles.
        measureLakes();
        const Fail tell = [&](const std::string& at, const std::string& reason) { faults_.tell(at, reason); };
        checkBridges(course_, road_, lakes_, at_, tell);
        checkCrossings(course_, road_, at_, tell);
        // Each placement has its own attempt, so a wrong object name in one does not hide the
        // faults of the next.
        for (size_t i = 0; i < course_.places.size(); ++i)
            faults_.attempt([&] { place(course_.places[i], item("place", i)); });
        layWater();
        std::vector<std::string> groups{layRoad(), layGround()};
        // A group the description no longer asks for goes, so no stale star or prop stays behind.
        if (course_.stars)
            faults_.attempt([&] { groups.push_back(layStars()); });
        else
            tree_.remove(course_.under, "Stars");
        if (!course_.props.empty())
            groups.push_back(layProps());
        else
            tree_.remove(course_.under, "Props");
        // Whether this group exists depends on what layScenery returns, not on a field of the
        // description, so an empty result also removes the group of an earlier run.
        Json scenery =
            layScenery(course_, road_,
                       {course_.start.y + kGroundTop, course_.start.y + kWaterSurface, ground_, &lakes_});
        if (!scenery.empty()) {
            Json& group = tree_.group(course_.under, "Scenery");
            group["children"] = std::move(scenery);
            groups.push_back(joinPath(course_.under, "Scenery"));
        } else {
            tree_.remove(course_.under, "Scenery");
        }
        if (course_.clock) faults_.attempt([&] { setClock(*course_.clock); });
        return groups;
    }

private:
    std::string item(const char* key, size_t i) const { return itemPath(at_, key, i); }

    // A zone at the road's end is centred half its length before it, so its far face meets the
    // end: on a road of 500 m a zone 10 m long stands at 495. Anything without a zone stands at
    // 500.
    float stationOf(const Station& s, const std::optional<Vec3>& zone) const {
        return s.end ? road_.length() - (zone ? zone->z / 2 : 0) : s.metres;
    }

    // A lake is a rectangle of the plan, so it must lie where the road runs along x or z.
    void measureLakes() {
        for (size_t i = 0; i < course_.lakes.size(); ++i) {
            const Lake& lake = course_.lakes[i];
            checkWithin(Station{lake.at, false}, lake.at, road_.beside(lake.at, lake.offset, 0), false,
                        item("lakes", i));
            const RoadPoint p = road_.at(lake.at);
            // The heading's distance from the nearest multiple of 90 degrees: 270 gives 0, 89.995
            // gives 0.005 and passes, 45 gives 45 and is told. The smaller of the two differences
            // is taken because a heading just under a multiple leaves a remainder close to 90.
            const float quarter = std::fmod(std::fabs(p.heading), 90.0f);
            if (std::min(quarter, 90 - quarter) > 0.01f)
                faults_.tell(item("lakes", i),
                             "a lake lies where the road runs along x or z; here it heads " +
                                 std::to_string(p.heading) + " degrees");
            const Vec3 centre = road_.beside(lake.at, lake.offset, 0);
            // The length runs along the road and the across at right angles to it, so they swap
            // axes with the heading. A lake 40 long and 20 across reaches 20 m each way in x where
            // the road runs along x, and 10 m in z.
            const bool alongZ = std::fabs(forwardOf(p.heading).z) > 0.5f;
            const float dx = (alongZ ? lake.across : lake.length) / 2,
                        dz = (alongZ ? lake.length : lake.across) / 2;
            // A lake with a fault is added too, so that lakes_[i] stays the rectangle of
            // course_.lakes[i]; layWater and the lake names rely on the equal indices.
            lakes_.push_back({centre.x - dx, centre.z - dz, centre.x + dx, centre.z + dz});
        }
    }

    std::string layRoad() {
        Json pieces = Json::array();
        for (const Piece& p : road_.pieces()) {
            // A segment may be laid as several pieces; each one carries the index of its segment,
            // which decides its colour here.
            const bool bridge = course_.road[static_cast<size_t>(p.segment)].bridge;
            pieces.push_back(Json{{"name", p.name},
                                  {"position", vector(p.centre)},
                                  {"rotation", vector(p.rotation)},
                                  {"solid", box(p.size, bridge ? kBridgeColor : kRoadColor, "road")}});
        }
        Json& group = tree_.group(course_.under, "Road");
        group["children"] = std::move(pieces);
        // A fault in the drive leaves the road pieces laid. Without a drive the key is erased,
        // since the group may be one from an earlier run that still holds waypoints.
        if (course_.drive)
            faults_.attempt([&] { group["course"] = waypoints(*course_.drive); });
        else
            group.erase("course");
        SceneTree::orderKeys(group);
        return joinPath(course_.under, "Road");
    }

    // Lists the points from drive.from to the goal, all at kCourseHeight above the road. The goal
    // must be among this course's placements and have a trigger, because its zone decides where
    // the last point lies.
    Json waypoints(const Drive& drive) {
        const auto goal = std::find_if(course_.places.begin(), course_.places.end(),
                                       [&](const Placement& p) { return p.object == drive.goal; });
        if (goal == course_.places.end() || !goal->trigger) {
            std::vector<std::string> zones;
            for (const Placement& p : course_.places)
                if (p.trigger) zones.push_back(p.object);
            faults_.fail(at_ + ".drive.goal", "\"" + drive.goal +
                                                  "\" must be an object this course places with a trigger" +
                                                  didYouMean(drive.goal, zones));
        }
        const float end = stationOf(goal->at, goal->trigger);
        if (end <= drive.from) faults_.fail(at_ + ".drive.from", "the course must start before its goal");
        Json points = Json::array();
        for (float s : waypointStations(drive.from, end))
            points.push_back(vector(road_.beside(s, 0, kCourseHeight)));
        // The last point takes the goal's own offset, so the course ends inside the zone even when
        // that stands beside the middle of the road.
        points.push_back(vector(road_.beside(end, goal->offset, kCourseHeight)));
        return points;
    }

    // Where the road bends the waypoints are its corners: an arc is a polyline of turns of 1/sqrt(R)
    // radians (9 degrees on a 40 m radius), so a driver that slows for the angle at each waypoint takes
    // the arc at about sqrt(9 R) m/s; a straight needs only its ends and a point every kStraightStep.
    std::vector<float> waypointStations(float from, float to) const {
        std::vector<float> stations{from};
        float start = 0;
        for (const Segment& s : course_.road) {
            // A straight of 100 m gives ceil(3.33) = 4 steps of 25 m. A turn of 90 degrees on a 40
            // m radius gives 1.571 * 6.325 = 9.93, so 10 steps of 9 degrees. The 1e-3 keeps a
            // rounding error just above a whole number from adding a step.
            const float pieces = s.turn == 0
                                     ? std::ceil(s.length / kStraightStep)
                                     : std::ceil(std::fabs(s.turn) * kRadian * std::sqrt(s.radius) - 1e-3f);
            const long count = static_cast<long>(pieces);  // whole, and bounded by a course's reach
            for (long i = 0; i < count; ++i) {
                const float station = start + s.length * static_cast<float>(i) / pieces;
                // The first station is already in the list and the caller adds the last, so points
                // within a metre of either are dropped; they would give nearly doubled waypoints.
                // A segment's end is not added here because it is the next one's start.
                if (station > from + 1 && station < to - 1) stations.push_back(station);
            }
            start += s.length;
        }
        return stations;
    }

    // Builds solid boxes for what cutGround leaves, then the water. Boxes are placed by their
    // middle, so half the thickness is taken off to bring the top to kGroundTop.
    std::string layGround() {
        const float base = course_.start.y;
        Json pieces = Json::array();
        int n = 0;
        for (const Rect& r : cutGround(ground_, lakes_))
            pieces.push_back(Json{{"name", "Ground" + std::to_string(++n)},
                                  {"position", vector(centreOf(r, base + kGroundTop - kGroundThickness / 2))},
                                  {"solid", box(sizeOf(r, kGroundThickness), kGroundColor, "ground")}});
        // Water has a visual and no solid, so a car falls through it into the loss zone. The names
        // count from 1 in the order of the description, which is how laidBy finds the lake again
        // from "Lake2".
        for (size_t i = 0; i < lakes_.size(); ++i)
            pieces.push_back(Json{{"name", "Lake" + std::to_string(i + 1)},
                                  {"position", vector(centreOf(lakes_[i], base + kWaterSurface))},
                                  {"visual", box(sizeOf(lakes_[i], 0.2f), kWaterColor, "water")}});
        // One slab is drawn under the whole ground and beyond it. It lies from -1.05 to -0.95,
        // with its top below the lakes' at -0.8, so the two surfaces do not coincide.
        if (!course_.sea.empty())
            pieces.push_back(
                Json{{"name", "Sea"},
                     {"position", vector(centreOf(ground_, base + kWaterSurface - 0.1f))},
                     {"visual", box(sizeOf(ground_.grown(kSeaDrawn), 0.1f), kWaterColor, "water")}});
        Json& group = tree_.group(course_.under, "Ground");
        group["children"] = std::move(pieces);
        SceneTree::orderKeys(group);
        return joinPath(course_.under, "Ground");
    }

    // Spreads the stars evenly along the middle of the road. A range that leaves the road is told,
    // and the stars are still laid so that later faults are found too.
    std::string layStars() {
        const StarLine& line = *course_.stars;
        if (line.from < 0) faults_.tell(at_ + ".stars.from", "must not lie before the road's start");
        if (line.to > road_.length())
            faults_.tell(at_ + ".stars.to",
                         "lies past the road's end (" + std::to_string(road_.length()) + " m)");
        const std::string groupPath = joinPath(course_.under, "Stars");
        Json stars = Json::array();
        for (int k = 0; k < line.count; ++k) {
            // Both ends get a star: 5 stars from 20 to 100 stand at 20, 40, 60, 80 and 100. A
            // single star stands at the start, since the division by count - 1 would be by zero.
            const float station = line.count == 1
                                      ? line.from
                                      : line.from + (line.to - line.from) * static_cast<float>(k) /
                                                        static_cast<float>(line.count - 1);
            const std::string name = "Star" + std::to_string(k + 1);
            // The component names its own star by full path, so the path must follow the group's
            // place and the star's name; changing either alone would break the link.
            stars.push_back(
                Json{{"name", name},
                     {"position", vector(road_.beside(station, 0, kCourseHeight))},
                     {"trigger", Json{{"size", vector(line.size)}}},
                     {"visual", box(kStarShape, kStarColor, "", "models/star.glb")},
                     {"components", Json::array({Json{{"class", line.pickupClass},
                                                      {"starobjcet", groupPath + "/" + name},
                                                      {"soundofcoin", line.sound},
                                                      {"collectingstarnumbering", line.counter}}})}});
        }
        Json& group = tree_.group(course_.under, "Stars");
        group["children"] = std::move(stars);
        SceneTree::orderKeys(group);
        return groupPath;
    }

    // Makes each prop from nothing, turned to the road's heading at its station, with only the
    // keys that the description gives. A prop at the end stands exactly at the road's length, as
    // it has no zone to make room for.
    std::string layProps() {
        Json props = Json::array();
        for (size_t i = 0; i < course_.props.size(); ++i) {
            const Prop& p = course_.props[i];
            const float station = stationOf(p.at, std::nullopt);
            checkWithin(p.at, station, road_.beside(station, p.offset, p.height), false, item("props", i));
            Json object{{"name", p.name},
                        {"position", vector(road_.beside(station, p.offset, p.height))},
                        {"rotation", vector({0, road_.at(station).heading, 0})}};
            if (p.solid) object["solid"] = box(*p.solid);
            if (p.visual) object["visual"] = box(*p.visual);
            if (p.spin != 0) object["motion"] = Json{{"spin", vector({0, p.spin, 0})}};
            props.push_back(std::move(object));
        }
        Json& group = tree_.group(course_.under, "Props");
        group["children"] = std::move(props);
        SceneTree::orderKeys(group);
        return joinPath(course_.under, "Props");
    }

    // Finds an object that the scene must already have. Positions are written in the road's own
    // coordinates, so a moved or turned parent would shift them; such an object is refused. The
    // reference points into the tree and is meant for use at once.
    Json& placed(const std::string& path, const std::string& at) {
        Json* object = tree_.find(path);
        if (!object)
            faults_.fail(at, "the scene has no object \"" + path + "\"" + didYouMean(path, tree_.paths()));
        if (!tree_.unmovedAbove(path))
            faults_.fail(
                at, "an object above \"" + path + "\" is moved or turned; place objects under unmoved ones");
        return *object;
    }

    // What a course places or makes stands on its ground, no farther along than the road's end: past
    // it, or beside the ground, a spawn point drops its car into the sea and a zone is out of reach.
    // What moves (mission 2's missile) may come in from beyond.
    void checkWithin(const Station& s, float station, Vec3 where, bool moves, const std::string& at) const {
        // A station given as the end cannot lie past it, and the 0.01 allows for rounding. Past
        // the end only that fault is told, because the offset means little there.
        if (!s.end && station > road_.length() + 0.01f)
            faults_.tell(at + ".at", "lies past the road's end (" + std::to_string(road_.length()) + " m)");
        else if (!moves && !ground_.contains(where.x, where.z))
            faults_.tell(at + ".offset", "lies off the course's ground, which reaches " +
                                             metres(course_.margin) + " beside the road (its margin)");
    }

    // Changes an object of the scene in place. Position and rotation are always set; trigger,
    // visual, car and motion are replaced only when the description gives them, so otherwise the
    // object keeps what it had.
    void place(const Placement& p, const std::string& at) {
        Json& object = placed(p.object, at + ".object");
        const float station = stationOf(p.at, p.trigger);
        const float heading = road_.at(station).heading;
        checkWithin(p.at, station, road_.beside(station, p.offset, p.height), p.motion.has_value(), at);
        object["position"] = vector(road_.beside(station, p.offset, p.height));
        setRotation(object, heading);
        if (p.trigger) object["trigger"] = Json{{"size", vector(*p.trigger)}};
        if (p.visual) object["visual"] = box(*p.visual);
        if (p.car) object["car"] = *p.car;
        // The velocity is the road's direction at this station times the speed, fixed when the
        // scene is laid: it does not follow later bends.
        if (p.motion)
            object["motion"] = Json{{"velocity", vector(forwardOf(heading) * p.motion->speed)},
                                    {"after", number(p.motion->after)}};
        SceneTree::orderKeys(object);
    }

    // No turn is written as no key at all, and a rotation left from before is erased. The
    // comparison uses the values as they would be written.
    static void setRotation(Json& object, float heading) {
        const Json turned = vector({0, heading, 0});
        if (turned == vector({0, 0, 0}))
            object.erase("rotation");
        else
            object["rotation"] = turned;
    }

    // The plan's rectangle lies along the axes, so any rotation the object had must go or the zone
    // would no longer cover it.
    void layZone(const std::string& path, const std::string& at, const Rect& plan, float depth) {
        Json& object = placed(path, at);
        object["position"] = vector(centreOf(plan, course_.start.y + depth));
        object.erase("rotation");
        object["trigger"] = Json{{"size", vector(sizeOf(plan, kLossThickness))}};
        SceneTree::orderKeys(object);
    }

    // The sea's zone reaches past the ground on every side to catch a car that leaves the edge at
    // speed. Each zone has its own attempt, so one missing object does not stop the others.
    void layWater() {
        if (!course_.sea.empty())
            faults_.attempt(
                [&] { layZone(course_.sea, at_ + ".sea", ground_.grown(kSeaReach), kSeaLossDepth); });
        for (size_t i = 0; i < course_.lakes.size(); ++i)
            if (!course_.lakes[i].loss.empty())
                faults_.attempt([&] {
                    layZone(course_.lakes[i].loss, item("lakes", i) + ".loss", lakes_[i], kLakeLossDepth);
                });
    }

    void setClock(const Clock& clock) {
        Json& object = placed(clock.object, at_ + ".clock.object");
        std::vector<std::string> classes;
        if (object.contains("components"))
            for (Json& component : object["components"]) {
                // A component without a class counts as "". The names seen are kept for the
                // suggestion in the fault, and the first match ends the search.
                classes.push_back(component.value("class", ""));
                if (classes.back() == clock.className) {
                    component["TimeLeft"] = number(clock.time);
                    return;
                }
            }
        faults_.tell(at_ + ".clock.class", "\"" + clock.object + "\" has no component " + clock.className +
                                               didYouMean(clock.className, classes));
    }

public:
    // Has a meaning only after lay(), which sets it.
    const Rect& ground() const { return ground_; }

private:
    const Course& course_;
    std::string at_;
    SceneTree& tree_;
    const DescriptionFaults& faults_;
    Road road_;
    // Runs parallel to course_.lakes, index for index.
    std::vector<Rect> lakes_;
    Rect ground_;
};

// Walls along the four sides of all the courses' ground, which no car passes, and ground drawn beyond
// them to the horizon, so that the world neither ends nor lets a car fall off it.
std::string layEdges(float height, const Rect& ground, float base, SceneTree& tree) {
    // The walls stand on the ground's top: with a height of 3 their middle is at -0.1 + 1.5 = 1.4
    // above the base.
    const float t = kEdgeThickness, y = base + kGroundTop + height / 2;
    const Rect& g = ground;
    // The first two walls are longer by the thickness at both ends and take the corners; the other
    // two fit between them, so no boxes overlap. For a ground from 0 to 100 the first covers x
    // from -1 to 101 and z from -1 to 0.
    const Rect sides[] = {{g.x0 - t, g.z0 - t, g.x1 + t, g.z0},
                          {g.x0 - t, g.z1, g.x1 + t, g.z1 + t},
                          {g.x0 - t, g.z0, g.x0, g.z1},
                          {g.x1, g.z0, g.x1 + t, g.z1}};
    Json pieces = Json::array();
    int n = 0;
    for (const Rect& side : sides)
        pieces.push_back(Json{{"name", "Edge" + std::to_string(++n)},
                              {"position", vector(centreOf(side, y))},
                              {"solid", box(sizeOf(side, height), kEdgeColor)}});
    // Drawn only, with no solid; the walls keep cars off it. Its top is at -0.45, below the
    // ground's at -0.1.
    pieces.push_back(Json{{"name", "Horizon"},
                          {"position", vector(centreOf(g, base + kGroundTop - kHorizonBelow))},
                          {"visual", box(sizeOf(g.grown(kHorizon), 0.1f), kHorizonColor)}});
    Json& group = tree.group("", "Edges");
    group["children"] = std::move(pieces);
    SceneTree::orderKeys(group);
    return "Edges";
}

}  // namespace

// Works on its own copy of the scene, so the caller's document stays as it was. The tree changes
// that copy, which is then written out.
std::string layCourses(const SceneCourses& description, Json scene, const std::string& file,
                       const std::vector<models::CarDescription>& cars) {
    const DescriptionFaults faults(file, description.source.get());
    SceneTree tree(scene);
    std::vector<std::string> groups;
    std::optional<Rect> all;  // the ground of every course
    for (size_t i = 0; i < description.courses.size(); ++i) {
        CourseLayer layer(description.courses[i], "courses[" + std::to_string(i) + "]", tree, faults);
        for (std::string& path : layer.lay()) groups.push_back(std::move(path));
        const Rect& g = layer.ground();
        // Grows to the smallest rectangle that holds the ground of every course so far; the gaps
        // between courses fall inside it as well.
        all = all ? Rect{std::min(all->x0, g.x0), std::min(all->z0, g.z0), std::max(all->x1, g.x1),
                         std::max(all->z1, g.z1)}
                  : g;
    }
    // Without a course there is no ground to wall in, and front() below would have no element. The
    // first course's start sets the height for all the walls.
    if (description.edges > 0 && all)
        groups.push_back(layEdges(description.edges, *all, description.courses.front().start.y, tree));
    if (description.garage)
        faults.attempt([&] {
            const Fail fail = [&](const std::string& at, const std::string& reason) {
                faults.fail(at, reason);
            };
            for (std::string& path : layGarage(*description.garage, cars, tree, fail))
                groups.push_back(std::move(path));
        });
    // Must come before the lookups below, which use each path's object without a check.
    faults.throwIfAny();
    // Addresses are taken last because adding objects to an array can move those already in it.
    // From here on the scene must not change until it is written.
    std::set<const Json*> itemPerLine;
    for (const std::string& path : groups) itemPerLine.insert(&(*tree.find(path))["children"]);
    return writeScene(scene, itemPerLine);
}

}  // namespace carsim::courses
