#pragma once
// A course description (content/courses/NAME.json, docs/courses.md): what an author writes to lay a
// road into the scene NAME, read and checked whole, so a typo never yields a half-written scene.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json_file.h"

#include <nlohmann/json.hpp>

#include "platform/vec3.h"

namespace carsim::courses {

// A fault in a description: the file and the field, as "FILE:LINE:COLUMN: courses[0].road[3].turn: must be a
// number"; a file's every fault, one a line.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit DescriptionError(const std::vector<std::string>& faults);  // one a line
};

// The farthest a course reaches, in metres: every number a description gives lies within ±kReach,
// and so does its road's whole length. A float keeps such distances to a centimetre, every walk along
// the road in metres ends soon, and nothing laid overflows.
inline constexpr float kReach = 100000;

// One piece of road in driving order: a straight (turn 0) that may climb, or a flat arc.
struct Segment {
    float length = 0;     // a straight's length on the ground plan, in metres
    float turn = 0;       // degrees; positive turns the way `rotation` Y does (+Z towards +X)
    float radius = 0;     // an arc's radius along the centre line
    float rise = 0;       // a straight's climb from start to end; a ramp when not 0
    bool bridge = false;  // may cross a lake
};

// A hole in the ground, a rectangle along the road at a station, set across the road by `offset`.
struct Lake {
    float at = 0, offset = 0, length = 0, across = 0;
    std::string loss;  // the object whose trigger lies right under it; else the sea catches the fall
};

// Where along the road: a station in metres from the road's start (before it when negative), or its end.
struct Station {
    float metres = 0;
    bool end = false;  // flush with the road's end: the object's zone ends where the road does
};

struct Box {
    Vec3 size;
    Vec3 color;
    std::string surface, model;  // the scene format's own keys, written as given when not empty
};

struct Motion {
    float speed = 0;  // along the road's heading at the object's station
    float after = 0;
};

// An object of the scene that the course puts in place; its logic stays as the scene author wrote it.
struct Placement {
    std::string object;  // a path in the scene
    Station at;
    float offset = 0;  // to the right of the centre line
    float height = 0;  // of the object's centre above the road's surface
    std::optional<Vec3> trigger;
    std::optional<Box> visual;
    std::optional<nlohmann::ordered_json> car;  // the vehicle keys, written as given
    std::optional<Motion> motion;
};

// Scenery that the course makes: drawn only, or solid (and drawn), and it may spin about its vertical axis.
struct Prop {
    std::string name;
    Station at;
    float offset = 0, height = 0;
    std::optional<Box> solid, visual;
    float spin = 0;  // degrees a second
};

struct StarLine {
    int count = 0;
    float from = 0, to = 0;  // stations of the first and the last star
    std::string pickupClass, counter, sound;
    Vec3 size{2, 2, 2};
};

// What stands along the road: a street lamp every `lamps` metres, on alternate sides, and a tree each
// side every `trees` metres (0: none); `palms` makes the trees palms.
struct Scenery {
    float lamps = 0, trees = 0;
    bool palms = false;
};

// The autopilot's waypoints: from a station to the centre of the goal zone.
struct Drive {
    float from = 0;
    std::string goal;  // the placed object whose zone ends the course
};

struct Clock {
    std::string object, className;
    float time = 0;
};

struct Course {
    std::string under;  // the object that holds the made groups; "" is the scene's top level
    Vec3 start;
    float heading = 0;
    float width = 8;
    float margin = 25;  // of ground around the road
    std::vector<Segment> road;
    std::vector<Lake> lakes;
    std::string sea;  // the object whose trigger lies under the whole ground and beyond it
    std::optional<StarLine> stars;
    std::vector<Placement> places;
    std::vector<Prop> props;
    std::optional<Drive> drive;
    std::optional<Clock> clock;
    std::optional<Scenery> scenery;
};

// The driving scene's car, on which the garage is laid, and the camera its graphics settings set.
struct Garage {
    std::string car;
    std::string camera;
};

struct SceneCourses {
    std::string scene;  // the file's own name
    std::vector<Course> courses;
    std::optional<Garage> garage;
    float edges = 0;  // the height of the walls around all the courses' ground, drawn beyond; 0: none
    std::shared_ptr<const JsonReading> source;  // the text as read, for the places of faults
};

// A fault of the description at the field `at` ("courses[0].stars.counter"): FILE:LINE:COLUMN: AT: REASON,
// the place that of the field (or of the nearest object above it that the text holds).
std::string describedFault(const std::string& file, const JsonReading* source, const std::string& at,
                           const std::string& reason);

// Reads a description file; throws DescriptionError naming the file and the field. The file is read as
// the scene files are: a JSON that the scene loader refuses (a key twice, a number beyond a 32-bit
// float, nesting too deep, a file above the content files' bound) is refused here too.
SceneCourses readDescription(const std::filesystem::path& file);

// The same from text, `file` naming it in messages.
SceneCourses parseDescription(const std::string& text, const std::string& file, std::string scene);

}  // namespace carsim::courses
