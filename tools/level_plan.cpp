/*
 * Turns a scene's zones, courses, spawn points and player's cars into flat coloured boxes above
 * everything drawn, for a picture taken from above. planMarks finds the highest drawn point, walks
 * each kind of object and hands its shape to Marks. Marks reduces a shape to one thin box, or to
 * four for an outline, and collects them; the layer number, not the order of calls, settles which
 * mark covers which.
 */
#include "tools/level_plan.h"

#include <algorithm>
#include <cmath>

#include "desktop/scene_view.h"
#include "missions/level_start.h"
#include "missions/zone_roles.h"

namespace carsim {
namespace {

constexpr Vec3 kStarColour{1, 0.85f, 0.1f};
constexpr Vec3 kGoalColour{0.1f, 0.8f, 0.2f};
constexpr Vec3 kWaterColour{0.1f, 0.2f, 0.75f};
constexpr Vec3 kZoneColour{1, 0.5f, 0.1f};  // any other zone
constexpr Vec3 kCourseColour{0.85f, 0.1f, 0.6f};
constexpr Vec3 kSpawnColour{0.6f, 0.1f, 0.9f};
constexpr Vec3 kCarColour{0.9f, 0.1f, 0.1f};

// Marks lie in layers above the level's highest point, the later over the earlier.
class Marks {
public:
    explicit Marks(float top) : top_(top) {}

    void square(Vec3 at, float side, int layer, Vec3 colour) { flat(at, {side, side}, 0, layer, colour); }

    // A box's outline seen from above, `heading` its turn about the vertical.
    void frame(const OrientedBox& box, int layer, Vec3 colour) {
        // Column 2 is the box's own z axis; its angle from world z towards x gives the heading in
        // degrees.
        const Vec3 along = box.rotation.column(2), across = box.rotation.column(0);
        const float heading = std::atan2(along.x, along.z) * 180 / 3.14159265f;
        const float wide = box.halfSize.x * 2, deep = box.halfSize.z * 2;
        // The line thickens with the box so that it still shows on a wide plan: a 40 by 20 box
        // gets 1, and below 24 the floor of 0.6 holds.
        const float line = std::max(0.6f, std::max(wide, deep) / 40);
        const Vec3 side = Vec3{across.x, 0, across.z} * (wide / 2),
                   end = Vec3{along.x, 0, along.z} * (deep / 2);
        flat(box.centre + side, {line, deep}, heading, layer, colour);
        flat(box.centre - side, {line, deep}, heading, layer, colour);
        flat(box.centre + end, {wide, line}, heading, layer, colour);
        flat(box.centre - end, {wide, line}, heading, layer, colour);
    }

    void area(const OrientedBox& box, int layer, Vec3 colour) {
        const Vec3 along = box.rotation.column(2);
        flat(box.centre, {box.halfSize.x * 2, box.halfSize.z * 2},
             std::atan2(along.x, along.z) * 180 / 3.14159265f, layer, colour);
    }

    void line(Vec3 from, Vec3 to, float width, int layer, Vec3 colour) {
        const float length = std::hypot(to.x - from.x, to.z - from.z);
        // Two points at one place in plan give no direction, so such a segment is dropped even if
        // their heights differ.
        if (length < 1e-3f) return;
        const float heading = std::atan2(to.x - from.x, to.z - from.z) * 180 / 3.14159265f;
        flat((from + to) * 0.5f, {width, length}, heading, layer, colour);
    }

    std::vector<DrawnBox> boxes;

private:
    struct Extent {
        float across, along;
    };
    void flat(Vec3 at, Extent size, float heading, int layer, Vec3 colour) {
        // The mark's own height is dropped: with a top of 12, layer 3 lies at 16. Layers are 1
        // apart and boxes 0.1 thick, so they never touch.
        OrientedBox box{{at.x, top_ + 1 + static_cast<float>(layer), at.z},
                        Mat3::fromEuler({0, heading, 0}),
                        {size.across / 2, 0.05f, size.along / 2}};
        boxes.push_back({box, colour});
    }
    float top_;
};

std::optional<ZoneRole> roleOf(Node& node) {
    for (const ComponentSlot& slot : node.components())
        if (auto role = zoneRole(slot.info->name)) return role;
    return std::nullopt;
}

// A child that is off is skipped with its whole subtree; the node passed in is not tested itself.
void markSpawnPoints(Node& node, Marks& marks) {
    for (ComponentSlot& slot : node.components())
        if (const auto* spawn = dynamic_cast<const RandomSpawn*>(slot.component.get()))
            for (const SceneObject& point : spawn->spawnPoints())
                if (point.assigned()) marks.square(point.position(), 6, 4, kSpawnColour);
    for (const auto& child : node.children())
        if (child->isOn()) markSpawnPoints(*child, marks);
}

float highest(const std::vector<DrawnBox>& drawn) {
    // Starting from 0 keeps the marks above 0 even when the whole level lies below it.
    float top = 0;
    for (const DrawnBox& d : drawn) top = std::max(top, d.box.centre.y + d.box.halfSize.y);
    return top;
}

}  // namespace

std::vector<DrawnBox> planMarks(Scene& scene, const std::vector<DrawnBox>& drawn) {
    Marks marks(highest(drawn));
    for (Node* zone : scene.triggers) {
        if (!zone->isActive()) continue;
        // Relies on every node listed in triggers having a trigger size.
        const OrientedBox box = zone->box(*zone->triggerSize());
        const auto role = roleOf(*zone);
        if (role == ZoneRole::star)
            marks.square(box.centre, 2.5f, 3, kStarColour);
        else if (role == ZoneRole::goal)
            marks.area(box, 1, kGoalColour);
        else
            marks.frame(box, 0, role == ZoneRole::water ? kWaterColour : kZoneColour);
    }
    for (Node* course : scene.courses) {
        if (!course->isActive()) continue;
        const std::vector<Vec3>& points = course->course();
        for (size_t i = 1; i < points.size(); ++i)
            marks.line(points[i - 1], points[i], 0.8f, 2, kCourseColour);
    }
    markSpawnPoints(scene.root, marks);
    for (const Node* car : playerCars(scene)) marks.square(car->worldPosition(), 5, 5, kCarColour);
    // A member of a local is not moved from on return by itself; without std::move the vector
    // would be copied.
    return std::move(marks.boxes);
}

}  // namespace carsim
