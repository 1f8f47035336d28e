#include "tools/courses/description.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "engine/json_file.h"
#include "engine/nearest_name.h"
#include "platform/float_range.h"
#include "tools/courses/description_faults.h"

namespace carsim::courses {
namespace {

using json = nlohmann::ordered_json;

// Reads one file's fields; every fault names the file, the field's place in the text and its path, and
// every fault of the file is told, not only the first.
class Reader : public DescriptionFaults {
public:
    using DescriptionFaults::DescriptionFaults;

    // An object of only the allowed keys, so that a misspelt key never passes unnoticed; each unknown
    // key is told, and the known ones are still read.
    const json& object(const json& value, const std::string& at,
                       std::initializer_list<std::string_view> allowed) const {
        // This leaves by exception, so a caller needs an `orElse` or `attempt` around it; `items`,
        // `part` and `box` bring their own.
        if (!value.is_object()) fail(at, "must be an object");
        for (const auto& [key, _] : value.items()) {
            bool known = false;
            for (std::string_view name : allowed) known = known || key == name;
            if (!known) {
                std::vector<std::string> names(allowed.begin(), allowed.end());
                tell(join(at, key), "unknown key" + didYouMean(key, names));
            }
        }
        return value;
    }

    // The value forms: a fault is told and thrown, for the caller's orElse.
    float numberOf(const json& value, const std::string& at) const {
        if (!value.is_number()) fail(at, "must be a number");
        // Read as a double so that the range is tested before narrowing; turning a double beyond
        // the float range into a float is undefined. The reach is inclusive: 100000 passes.
        const double n = value.get<double>();
        if (!fitsFloat(n)) fail(at, "must be a number within ±3.4e38 (a 32-bit float)");
        if (std::fabs(n) > kReach) fail(at, "must be within ±100000, the reach of a course");
        return static_cast<float>(n);
    }
    Vec3 vectorOf(const json& value, const std::string& at) const {
        if (!value.is_array() || value.size() != 3) fail(at, "must be an array of three numbers");
        // The three numbers are told under the vector's own path, without an index, and the first
        // bad one ends the reading.
        return {numberOf(value[0], at), numberOf(value[1], at), numberOf(value[2], at)};
    }
    Vec3 sizeOf(const json& value, const std::string& at) const {
        const Vec3 v = vectorOf(value, at);
        if (!(v.x > 0 && v.y > 0 && v.z > 0)) fail(at, "every side must be above 0");
        return v;
    }

    // The keyed forms: a fault is told and the fallback returned.
    float number(const json& o, std::string_view key, const std::string& at, float fallback) const {
        // The `contains` test has to come first: `[]` on a const json with an absent key is
        // undefined, it does not insert. The same holds for the other keyed reads.
        return orElse(fallback, [&] {
            return o.contains(key) ? numberOf(o[std::string(key)], join(at, key)) : fallback;
        });
    }
    float positive(const json& o, std::string_view key, const std::string& at, float fallback) const {
        // The check covers the fallback too. With a fallback of 0 an absent key is told as "must
        // be above 0", which makes the key required; with 8, as for a course's width, it is
        // optional.
        return orElse(fallback, [&] {
            const float n = o.contains(key) ? numberOf(o[std::string(key)], join(at, key)) : fallback;
            if (!(n > 0)) fail(join(at, key), "must be above 0");
            return n;
        });
    }
    std::optional<Vec3> vector(const json& o, std::string_view key, const std::string& at, bool size) const {
        if (!o.contains(key)) return std::nullopt;
        const json& v = o[std::string(key)];
        // A faulty vector still yields a value, so only an absent key gives nullopt, and a caller
        // can tell the two apart.
        return orElse(Vec3{1, 1, 1},
                      [&] { return size ? sizeOf(v, join(at, key)) : vectorOf(v, join(at, key)); });
    }
    bool flag(const json& o, std::string_view key, const std::string& at) const {
        if (!o.contains(key)) return false;
        const json& v = o[std::string(key)];
        if (!v.is_boolean()) tell(join(at, key), "must be true or false");
        // The type test guards `get<bool>`, which throws the library's own exception on another
        // type, and `orElse` catches only Refused.
        return v.is_boolean() && v.get<bool>();
    }

    std::string text(const json& o, std::string_view key, const std::string& at, bool required) const {
        // `required` asks for the key alone. An absent key, a wrong type and an empty text all
        // come back as "".
        if (!o.contains(key)) {
            if (required) tell(join(at, key), "required");
            return "";
        }
        const json& v = o[std::string(key)];
        if (!v.is_string()) tell(join(at, key), "must be a text");
        return v.is_string() ? v.get<std::string>() : "";
    }

    // The items of an array, each read by `read`; an item with a fault holds its place, so the
    // indices that other messages name stay those of the text.
    template <class T, class Read>
    std::vector<T> items(const json& o, std::string_view key, const std::string& at, Read&& read) const {
        std::vector<T> out;
        // An absent key gives an empty list without a fault; a caller that needs items checks for
        // that itself, as `course` does for its road.
        if (!o.contains(key)) return out;
        const json& list = o[std::string(key)];
        if (!list.is_array()) {
            tell(join(at, key), "must be an array");
            return out;
        }
        // `read` gets the Reader, the value and its path, the signature of `segment`, `lake` and
        // the other functions below, so they can be passed by name.
        for (size_t i = 0; i < list.size(); ++i)
            out.push_back(orElse(T{}, [&] { return read(*this, list[i], item(at, key, i)); }));
        return out;
    }

    Station station(const json& o, const std::string& at) const {
        return orElse(Station{}, [&] {
            if (!o.contains("at")) fail(join(at, "at"), "required");
            const json& v = o["at"];
            // For "end" the metres stay 0 and mean nothing, so look at `end` before using
            // `metres`.
            if (v == "end") return Station{0, true};
            if (!v.is_number()) fail(join(at, "at"), "must be a number of metres or \"end\"");
            return Station{numberOf(v, join(at, "at")), false};
        });
    }

    // At the top level there is no leading dot: "" and "edges" give "edges", while "courses[0]"
    // and "road" give "courses[0].road".
    static std::string join(const std::string& at, std::string_view key) {
        return at.empty() ? std::string(key) : at + "." + std::string(key);
    }
    // `describedFault` takes these paths apart again at ".", "[" and "]", so a change of the form
    // has to be made in both.
    static std::string item(const std::string& at, std::string_view key, size_t i) {
        return join(at, key) + "[" + std::to_string(i) + "]";
    }
};

Segment segment(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"straight", "turn", "radius", "rise", "bridge"});
    Segment s;
    // The two are equal when both keys are there or neither is; then it is unclear which fields to
    // read, so the whole segment is given up.
    if (v.contains("straight") == v.contains("turn"))
        r.fail(at, "a segment is either \"straight\" or \"turn\"");
    if (v.contains("straight")) {
        s.length = r.positive(v, "straight", at, 0);
        s.rise = r.number(v, "rise", at, 0);
        if (v.contains("radius")) r.tell(Reader::join(at, "radius"), "only a turn has a radius");
    } else {
        const std::string turn = Reader::join(at, "turn");
        // A bad turn stands in as 90 degrees, so that the radius, rise and bridge are still
        // checked. 0 is refused because a turn of 0 marks a straight.
        s.turn = r.orElse(90.0f, [&] {
            const float t = r.numberOf(v["turn"], turn);
            if (t == 0 || std::fabs(t) > 180) r.fail(turn, "must be a turn of 180 degrees at most, not 0");
            return t;
        });
        // Required, by way of the fallback of 0.
        s.radius = r.positive(v, "radius", at, 0);
        if (v.contains("rise")) r.tell(Reader::join(at, "rise"), "a turn stays level; climb on a straight");
        // The arc's length is the radius times the angle in radians: radius 20 and turn -90 give
        // 20 * 90 * 3.14159 / 180, about 31.4 m. Without `fabs` a negative turn would shorten the
        // road's total in `course`.
        s.length = s.radius * std::fabs(s.turn) * 3.14159265f / 180.0f;
    }
    s.bridge = r.flag(v, "bridge", at);
    return s;
}

Lake lake(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"at", "offset", "length", "across", "loss"});
    const Station station = r.station(v, at);
    // A Lake keeps a bare number, so "end" could not be carried over and would read as metre 0.
    if (station.end) r.tell(Reader::join(at, "at"), "a lake lies at a number of metres");
    return {station.metres, r.number(v, "offset", at, 0), r.positive(v, "length", at, 0),
            r.positive(v, "across", at, 0), r.text(v, "loss", at, false)};
}

std::optional<Box> box(const Reader& r, const json& o, std::string_view key, const std::string& at) {
    if (!o.contains(key)) return std::nullopt;
    const std::string here = Reader::join(at, key);
    // A box that is not an object is told and stands in as an empty Box, not as nullopt, so `prop`
    // does not add that neither box was given.
    return r.orElse(Box{}, [&] {
        const json& v = r.object(o[std::string(key)], here, {"size", "color", "surface", "model"});
        if (!v.contains("size")) r.tell(Reader::join(here, "size"), "required");
        // The colour is read without the above-0 rule of a size, so black, [0, 0, 0], passes;
        // without a colour the box is white.
        return Box{r.vector(v, "size", here, true).value_or(Vec3{1, 1, 1}),
                   r.vector(v, "color", here, false).value_or(Vec3{1, 1, 1}),
                   r.text(v, "surface", here, false), r.text(v, "model", here, false)};
    });
}

Placement placement(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"object", "at", "offset", "height", "trigger", "visual", "car", "motion"});
    // The last two members, `car` and `motion`, start empty and are filled below when their keys
    // are there.
    Placement p{r.text(v, "object", at, true),
                r.station(v, at),
                r.number(v, "offset", at, 0),
                r.number(v, "height", at, 0),
                r.vector(v, "trigger", at, true),
                box(r, v, "visual", at),
                std::nullopt,
                std::nullopt};
    if (v.contains("car")) {  // the scene format's own keys, which the laid scene's load checks
        if (!v["car"].is_object()) r.tell(Reader::join(at, "car"), "must be an object");
        p.car = v["car"];
    }
    if (v.contains("motion")) {
        const std::string here = Reader::join(at, "motion");
        // Its own `orElse` keeps a faulty motion from throwing away the rest of the placement.
        p.motion = r.orElse(Motion{}, [&] {
            const json& m = r.object(v["motion"], here, {"speed", "after"});
            return Motion{r.number(m, "speed", here, 0), r.number(m, "after", here, 0)};
        });
    }
    return p;
}

Prop prop(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"name", "at", "offset", "height", "solid", "visual", "spin"});
    Prop p{r.text(v, "name", at, true),  r.station(v, at),       r.number(v, "offset", at, 0),
           r.number(v, "height", at, 0), box(r, v, "solid", at), box(r, v, "visual", at),
           r.number(v, "spin", at, 0)};
    // `text` has already told an absent name, hence the `contains` test.
    if (v.contains("name") && (p.name.empty() || p.name.find('/') != std::string::npos))
        r.tell(Reader::join(at, "name"), "must be a name without \"/\"");
    // Equal means both or neither; exactly one must be given.
    if (p.solid.has_value() == p.visual.has_value()) r.tell(at, "a prop is either \"solid\" or \"visual\"");
    return p;
}

StarLine stars(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"count", "from", "to", "class", "counter", "sound", "size"});
    StarLine s;
    s.count = r.orElse(1, [&] {
        const float count = r.number(v, "count", at, 0);
        // Checked while still a float: 2.5 differs from its floor, 2, and is refused. An absent
        // count reads as 0 and fails the lower bound. What passes converts to int exactly.
        if (count < 1 || count != std::floor(count) || count > 1000)
            r.fail(Reader::join(at, "count"), "must be a whole number from 1 to 1000");
        return static_cast<int>(count);
    });
    s.from = r.number(v, "from", at, 0);
    if (!v.contains("to")) r.tell(Reader::join(at, "to"), "required");
    // The fallback is `from`, so an absent `to` is told as required and not also as coming before
    // `from`. Equal stations are allowed.
    s.to = r.number(v, "to", at, s.from);
    if (s.to < s.from) r.tell(Reader::join(at, "to"), "must not come before \"from\"");
    s.pickupClass = r.text(v, "class", at, true);
    s.counter = r.text(v, "counter", at, true);
    s.sound = r.text(v, "sound", at, true);
    // Without the key the size keeps StarLine's default of 2 by 2 by 2.
    s.size = r.vector(v, "size", at, true).value_or(s.size);
    return s;
}

Drive drive(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"from", "goal"});
    // The goal is just a name here; `checkGoalAfterStars` matches it with the placed objects.
    return {r.number(v, "from", at, 0), r.text(v, "goal", at, true)};
}

Scenery scenery(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"lamps", "trees", "palms"});
    Scenery s{r.number(v, "lamps", at, 0), r.number(v, "trees", at, 0), false};
    // 0 stands for none, so it passes; 4 or -3 is told, 5 is the least spacing.
    for (const auto& [key, value] : {std::pair{"lamps", s.lamps}, {"trees", s.trees}})
        if (value != 0 && value < 5) r.tell(Reader::join(at, key), "must be 0 or at least 5 (metres)");
    s.palms = r.flag(v, "palms", at);
    return s;
}

Clock clock(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"object", "class", "time"});
    return {r.text(v, "object", at, true), r.text(v, "class", at, true), r.positive(v, "time", at, 0)};
}

// An optional part of a course, read by `read` when the key is there.
template <class T, class Read>
std::optional<T> part(const Reader& r, const json& o, std::string_view key, const std::string& at,
                      Read read) {
    // An absent part and one that is not an object both end as nullopt, but only the second is
    // told.
    if (!o.contains(key)) return std::nullopt;
    return r.orElse(std::optional<T>(),
                    [&] { return std::optional<T>(read(r, o[std::string(key)], Reader::join(at, key))); });
}

// The course ends at its goal: a goal placed before the last star leaves the stars beyond it off the
// course, and is told once, here, rather than by every star it strands.
void checkGoalAfterStars(const Reader& r, const Course& c, const std::string& at) {
    if (!c.stars || !c.drive) return;
    for (size_t i = 0; i < c.places.size(); ++i) {
        const Placement& goal = c.places[i];
        // A goal at "end" is skipped because its metres are not a station. With stars.to 120, a
        // goal at 80 is told and one at 120 passes.
        if (goal.object.empty() || goal.object != c.drive->goal || goal.at.end ||
            goal.at.metres >= c.stars->to)
            continue;
        std::ostringstream reason;
        reason << "the goal \"" << goal.object << "\" lies at station " << goal.at.metres
               << ", before the last star (stars.to " << c.stars->to
               << "); place it at \"end\" or after the stars";
        r.tell(Reader::item(at, "place", i) + ".at", reason.str());
    }
}

// Each object is placed once: a second place would silently win over the first.
void checkPlacedOnce(const Reader& r, const Course& c, const std::string& at) {
    // Each place is compared with the earlier ones and told once at most: if places 0, 1 and 2
    // name one object, 1 and 2 are told and both point to 0. Empty names are skipped, since a
    // faulty placement stands in with one.
    for (size_t i = 0; i < c.places.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (!c.places[i].object.empty() && c.places[j].object == c.places[i].object) {
                r.tell(Reader::item(at, "place", i) + ".object", "\"" + c.places[i].object +
                                                                     "\" is placed twice (also " +
                                                                     Reader::item(at, "place", j) + ")");
                break;
            }
}

Course course(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at,
             {"under", "start", "heading", "width", "margin", "road", "lakes", "sea", "stars", "place",
              "props", "drive", "clock", "scenery"});
    Course c;
    c.under = r.text(v, "under", at, false);
    c.start = r.vector(v, "start", at, false).value_or(Vec3{});
    c.heading = r.number(v, "heading", at, 0);
    c.width = r.positive(v, "width", at, 8);
    c.margin = r.positive(v, "margin", at, 25);
    c.road = r.items<Segment>(v, "road", at, segment);
    // `items` gives an empty list in three cases. An absent or empty road is told here; one that
    // is not an array was told there already.
    if (c.road.empty() && (!v.contains("road") || v["road"].is_array()))
        r.tell(Reader::join(at, "road"), "a course needs at least one segment");
    double length = 0;
    // Fields within the reach can still add up beyond it: one arc of radius 100000 and turn 180 is
    // about 314159 m long. The sum is a double to lose less to rounding over many segments.
    for (const Segment& s : c.road) length += s.length;
    if (length > kReach) r.tell(Reader::join(at, "road"), "is longer than 100000 m, the reach of a course");
    c.lakes = r.items<Lake>(v, "lakes", at, lake);
    c.sea = r.text(v, "sea", at, false);
    c.stars = part<StarLine>(r, v, "stars", at, stars);
    c.places = r.items<Placement>(v, "place", at, placement);
    checkPlacedOnce(r, c, at);
    c.props = r.items<Prop>(v, "props", at, prop);
    c.drive = part<Drive>(r, v, "drive", at, drive);
    // Has to follow the reading of the stars, the places and the drive, which it compares.
    checkGoalAfterStars(r, c, at);
    c.clock = part<Clock>(r, v, "clock", at, clock);
    c.scenery = part<Scenery>(r, v, "scenery", at, scenery);
    return c;
}

Garage garage(const Reader& r, const json& g, const std::string& at) {
    r.object(g, at, {"car", "camera"});
    return {r.text(g, "car", at, true), r.text(g, "camera", at, true)};
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// "courses[0].road[3]" from the keys and indices down to a value.
std::string fieldPath(const std::vector<std::string>& where) {
    std::string path;
    for (const std::string& step : where) {
        // A step of digits alone is written as an index. For a key, `join` builds the whole path
        // and `substr` keeps what was added: "courses[0]" and "road" give ".road", and the first
        // step gets no dot.
        const bool index = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
        path += index ? "[" + step + "]" : Reader::join(path, step).substr(path.size());
    }
    return path;
}

}  // namespace

// The lines become one text beforehand, since runtime_error takes its message only when
// constructed.
DescriptionError::DescriptionError(const std::vector<std::string>& faults)
    : std::runtime_error(joinLines(faults)) {}

std::string describedFault(const std::string& file, const JsonReading* source, const std::string& at,
                           const std::string& reason) {
    std::string place;
    if (source) {
        // Down the keys and indices of `at` as far as the text holds them.
        const nlohmann::json* value = &source->document;
        for (size_t i = 0; i < at.size() && value;) {
            // "courses[0].road[3]" is cut into courses, 0, an empty step between "]" and ".", road
            // and 3; the empty one is skipped below. `min` turns "not found" into the end of the
            // path.
            const size_t end = std::min(at.find_first_of(".[]", i), at.size());
            const std::string step = at.substr(i, end - i);
            i = end + 1;
            if (step.empty()) continue;
            const nlohmann::json* next = nullptr;
            if (value->is_object() && value->contains(step)) next = &(*value)[step];
            // The index is compared with the size first, as `[]` past the end of a const array is
            // undefined.
            if (value->is_array() && step.find_first_not_of("0123456789") == std::string::npos &&
                std::stoul(step) < value->size())
                next = &(*value)[std::stoul(step)];
            // `value` stays at the deepest node found, so a missing required field gets the place
            // of the object that lacks it.
            if (!next) break;
            value = next;
        }
        place = ":" + toString(source->placeOf(*value));
    }
    return file + place + (at.empty() ? "" : ": " + at) + ": " + reason;
}

SceneCourses parseDescription(const std::string& text, const std::string& file, std::string scene) {
    // Shared, because the result keeps it for the places of later faults; the Reader only borrows
    // the pointer.
    auto source = std::make_shared<JsonReading>(readJson(text));
    const Reader r(file, source.get());
    // First as the engine reads a scene file, for the faults that the library's own reader lets through;
    // then in order, since a car's keys are written as given.
    if (const JsonReading& checked = *source; !checked.faults.empty()) {
        std::vector<std::string> told;
        // These faults carry their own places, so their lines are built here in the form of
        // `describedFault` and not looked up by path.
        for (const JsonFault& fault : checked.faults) {
            const std::string at = fieldPath(fault.where);
            told.push_back(file + ":" + toString(fault.place) + (at.empty() ? "" : ": " + at) + ": " +
                           fault.reason);
        }
        throw DescriptionError(told);
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw DescriptionError(file + ": not valid JSON: " + e.what());
    }
    SceneCourses result{std::move(scene), {}, {}, 0, source};
    // Catches the `fail` of a document that is not an object; Refused would otherwise leave this
    // function in place of the told faults.
    r.attempt([&] {
        r.object(doc, "", {"courses", "garage", "edges"});
        result.courses = r.items<Course>(doc, "courses", "", course);
        if (result.courses.empty() && (!doc.contains("courses") || doc["courses"].is_array()))
            r.tell("courses", "a description needs at least one course");
        result.garage = part<Garage>(r, doc, "garage", "", garage);
        // `positive` would tell an absent key through its fallback of 0, so it is called only when
        // the key is there. Without it edges stay 0, no walls, while a written 0 is a fault.
        if (doc.contains("edges")) result.edges = r.positive(doc, "edges", "", 0);
    });
    r.throwIfAny();
    return result;
}

SceneCourses readDescription(const std::filesystem::path& file) {
    ReadProblem problem;
    const auto text = readRegularFile(file, problem);
    if (!text) throw DescriptionError(file.string() + ": " + problem.reason);
    // The scene is named by the file without its extension: "content/courses/city.json" describes
    // the scene "city".
    return parseDescription(*text, file.string(), file.stem().string());
}

}  // namespace carsim::courses
