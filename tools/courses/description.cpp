#include "tools/courses/description.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "engine/json_file.h"
#include "engine/nearest_name.h"
#include "platform/float_range.h"

namespace carsim::courses {
namespace {

using json = nlohmann::ordered_json;

// Reads one file's fields; every refusal names the file and the field's path.
class Reader {
public:
    Reader(std::string file, const JsonReading* source) : file_(std::move(file)), source_(source) {}

    [[noreturn]] void fail(const std::string& at, const std::string& reason) const {
        throw DescriptionError(describedFault(file_, source_, at, reason));
    }

    // An object of only the allowed keys, so that a misspelt key never passes unnoticed.
    const json& object(const json& value, const std::string& at,
                       std::initializer_list<std::string_view> allowed) const {
        if (!value.is_object()) fail(at, "must be an object");
        for (const auto& [key, _] : value.items()) {
            bool known = false;
            for (std::string_view name : allowed) known = known || key == name;
            if (!known) {
                std::vector<std::string> names(allowed.begin(), allowed.end());
                fail(join(at, key), "unknown key" + didYouMean(key, names));
            }
        }
        return value;
    }

    float number(const json& value, const std::string& at) const {
        if (!value.is_number()) fail(at, "must be a number");
        const double n = value.get<double>();
        if (!fitsFloat(n)) fail(at, "must be a number within ±3.4e38 (a 32-bit float)");
        if (std::fabs(n) > kReach) fail(at, "must be within ±100000, the reach of a course");
        return static_cast<float>(n);
    }
    float number(const json& o, std::string_view key, const std::string& at, float fallback) const {
        return o.contains(key) ? number(o[std::string(key)], join(at, key)) : fallback;
    }
    float positive(const json& o, std::string_view key, const std::string& at, float fallback) const {
        const float n = number(o, key, at, fallback);
        if (!(n > 0)) fail(join(at, key), "must be above 0");
        return n;
    }

    std::string text(const json& o, std::string_view key, const std::string& at, bool required) const {
        if (!o.contains(key)) {
            if (required) fail(join(at, key), "required");
            return "";
        }
        const json& v = o[std::string(key)];
        if (!v.is_string()) fail(join(at, key), "must be a text");
        return v.get<std::string>();
    }

    Vec3 vector(const json& value, const std::string& at) const {
        if (!value.is_array() || value.size() != 3) fail(at, "must be an array of three numbers");
        return {number(value[0], at), number(value[1], at), number(value[2], at)};
    }
    Vec3 size(const json& value, const std::string& at) const {
        const Vec3 v = vector(value, at);
        if (!(v.x > 0 && v.y > 0 && v.z > 0)) fail(at, "every side must be above 0");
        return v;
    }

    const json& array(const json& o, std::string_view key, const std::string& at) const {
        static const json empty = json::array();
        if (!o.contains(key)) return empty;
        const json& v = o[std::string(key)];
        if (!v.is_array()) fail(join(at, key), "must be an array");
        return v;
    }

    Station station(const json& o, const std::string& at) const {
        if (!o.contains("at")) fail(join(at, "at"), "required");
        const json& v = o["at"];
        if (v == "end") return {0, true};
        if (!v.is_number()) fail(join(at, "at"), "must be a number of metres or \"end\"");
        return {number(v, join(at, "at")), false};
    }

    static std::string join(const std::string& at, std::string_view key) {
        return at.empty() ? std::string(key) : at + "." + std::string(key);
    }
    static std::string item(const std::string& at, std::string_view key, size_t i) {
        return join(at, key) + "[" + std::to_string(i) + "]";
    }

private:
    std::string file_;
    const JsonReading* source_;
};

Segment segment(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"straight", "turn", "radius", "rise", "bridge"});
    Segment s;
    if (v.contains("straight") == v.contains("turn"))
        r.fail(at, "a segment is either \"straight\" or \"turn\"");
    if (v.contains("straight")) {
        s.length = r.positive(v, "straight", at, 0);
        s.rise = r.number(v, "rise", at, 0);
        if (v.contains("radius")) r.fail(Reader::join(at, "radius"), "only a turn has a radius");
    } else {
        s.turn = r.number(v["turn"], Reader::join(at, "turn"));
        if (s.turn == 0 || std::fabs(s.turn) > 180)
            r.fail(Reader::join(at, "turn"), "must be a turn of 180 degrees at most, not 0");
        s.radius = r.positive(v, "radius", at, 0);
        if (v.contains("rise")) r.fail(Reader::join(at, "rise"), "a turn stays level; climb on a straight");
        s.length = s.radius * std::fabs(s.turn) * 3.14159265f / 180.0f;
    }
    if (v.contains("bridge")) {
        if (!v["bridge"].is_boolean()) r.fail(Reader::join(at, "bridge"), "must be true or false");
        s.bridge = v["bridge"].get<bool>();
    }
    return s;
}

Lake lake(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"at", "offset", "length", "across", "loss"});
    const Station station = r.station(v, at);
    if (station.end) r.fail(Reader::join(at, "at"), "a lake lies at a number of metres");
    return {station.metres, r.number(v, "offset", at, 0), r.positive(v, "length", at, 0),
            r.positive(v, "across", at, 0), r.text(v, "loss", at, false)};
}

std::optional<Box> box(const Reader& r, const json& o, std::string_view key, const std::string& at) {
    if (!o.contains(key)) return std::nullopt;
    const std::string here = Reader::join(at, key);
    const json& v = r.object(o[std::string(key)], here, {"size", "color", "surface", "model"});
    if (!v.contains("size")) r.fail(Reader::join(here, "size"), "required");
    const Vec3 color =
        v.contains("color") ? r.vector(v["color"], Reader::join(here, "color")) : Vec3{1, 1, 1};
    return Box{r.size(v["size"], Reader::join(here, "size")), color, r.text(v, "surface", here, false),
               r.text(v, "model", here, false)};
}

Placement placement(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"object", "at", "offset", "height", "trigger", "visual", "car", "motion"});
    Placement p{r.text(v, "object", at, true),
                r.station(v, at),
                r.number(v, "offset", at, 0),
                r.number(v, "height", at, 0),
                std::nullopt,
                box(r, v, "visual", at),
                std::nullopt,
                std::nullopt};
    if (v.contains("trigger")) p.trigger = r.size(v["trigger"], Reader::join(at, "trigger"));
    if (v.contains("car")) {  // the scene format's own keys, which the laid scene's load checks
        if (!v["car"].is_object()) r.fail(Reader::join(at, "car"), "must be an object");
        p.car = v["car"];
    }
    if (v.contains("motion")) {
        const std::string here = Reader::join(at, "motion");
        const json& m = r.object(v["motion"], here, {"speed", "after"});
        p.motion = Motion{r.number(m, "speed", here, 0), r.number(m, "after", here, 0)};
    }
    return p;
}

Prop prop(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"name", "at", "offset", "height", "solid", "visual", "spin"});
    Prop p{r.text(v, "name", at, true),  r.station(v, at),       r.number(v, "offset", at, 0),
           r.number(v, "height", at, 0), box(r, v, "solid", at), box(r, v, "visual", at),
           r.number(v, "spin", at, 0)};
    if (p.name.empty() || p.name.find('/') != std::string::npos)
        r.fail(Reader::join(at, "name"), "must be a name without \"/\"");
    if (p.solid.has_value() == p.visual.has_value()) r.fail(at, "a prop is either \"solid\" or \"visual\"");
    return p;
}

StarLine stars(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"count", "from", "to", "class", "counter", "sound", "size"});
    StarLine s;
    const float count = r.number(v, "count", at, 0);
    if (count < 1 || count != std::floor(count) || count > 1000)
        r.fail(Reader::join(at, "count"), "must be a whole number from 1 to 1000");
    s.count = static_cast<int>(count);
    s.from = r.number(v, "from", at, 0);
    if (!v.contains("to")) r.fail(Reader::join(at, "to"), "required");
    s.to = r.number(v, "to", at, 0);
    if (s.to < s.from) r.fail(Reader::join(at, "to"), "must not come before \"from\"");
    s.pickupClass = r.text(v, "class", at, true);
    s.counter = r.text(v, "counter", at, true);
    s.sound = r.text(v, "sound", at, true);
    if (v.contains("size")) s.size = r.size(v["size"], Reader::join(at, "size"));
    return s;
}

Drive drive(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"from", "goal"});
    return {r.number(v, "from", at, 0), r.text(v, "goal", at, true)};
}

Scenery scenery(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"lamps", "trees", "palms"});
    Scenery s{r.number(v, "lamps", at, 0), r.number(v, "trees", at, 0), false};
    if (v.contains("palms")) {
        if (!v["palms"].is_boolean()) r.fail(Reader::join(at, "palms"), "must be true or false");
        s.palms = v["palms"].get<bool>();
    }
    for (const auto& [key, value] : {std::pair{"lamps", s.lamps}, {"trees", s.trees}})
        if (value != 0 && value < 5) r.fail(Reader::join(at, key), "must be 0 or at least 5 (metres)");
    return s;
}

Clock clock(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at, {"object", "class", "time"});
    return {r.text(v, "object", at, true), r.text(v, "class", at, true), r.positive(v, "time", at, 0)};
}

// The course ends at its goal: a goal placed before the last star leaves the stars beyond it off the
// course, and is told once, here, rather than by every star it strands.
void checkGoalAfterStars(const Reader& r, const Course& c, const std::string& at) {
    if (!c.stars || !c.drive) return;
    for (size_t i = 0; i < c.places.size(); ++i) {
        const Placement& goal = c.places[i];
        if (goal.object != c.drive->goal || goal.at.end || goal.at.metres >= c.stars->to) continue;
        std::ostringstream reason;
        reason << "the goal \"" << goal.object << "\" lies at station " << goal.at.metres
               << ", before the last star (stars.to " << c.stars->to
               << "); place it at \"end\" or after the stars";
        r.fail(Reader::item(at, "place", i) + ".at", reason.str());
    }
}

Course course(const Reader& r, const json& v, const std::string& at) {
    r.object(v, at,
             {"under", "start", "heading", "width", "margin", "road", "lakes", "sea", "stars", "place",
              "props", "drive", "clock", "scenery"});
    Course c;
    c.under = r.text(v, "under", at, false);
    if (v.contains("start")) c.start = r.vector(v["start"], Reader::join(at, "start"));
    c.heading = r.number(v, "heading", at, 0);
    c.width = r.positive(v, "width", at, 8);
    c.margin = r.positive(v, "margin", at, 25);
    const json& road = r.array(v, "road", at);
    if (road.empty()) r.fail(Reader::join(at, "road"), "a course needs at least one segment");
    double length = 0;
    for (size_t i = 0; i < road.size(); ++i) {
        c.road.push_back(segment(r, road[i], Reader::item(at, "road", i)));
        length += c.road.back().length;
    }
    if (length > kReach) r.fail(Reader::join(at, "road"), "is longer than 100000 m, the reach of a course");
    const json& lakes = r.array(v, "lakes", at);
    for (size_t i = 0; i < lakes.size(); ++i)
        c.lakes.push_back(lake(r, lakes[i], Reader::item(at, "lakes", i)));
    c.sea = r.text(v, "sea", at, false);
    if (v.contains("stars")) c.stars = stars(r, v["stars"], Reader::join(at, "stars"));
    const json& places = r.array(v, "place", at);
    for (size_t i = 0; i < places.size(); ++i) {
        c.places.push_back(placement(r, places[i], Reader::item(at, "place", i)));
        for (size_t j = 0; j < i; ++j)
            if (c.places[j].object == c.places[i].object)
                r.fail(Reader::item(at, "place", i) + ".object", "\"" + c.places[i].object +
                                                                     "\" is placed twice (also " +
                                                                     Reader::item(at, "place", j) + ")");
    }
    const json& props = r.array(v, "props", at);
    for (size_t i = 0; i < props.size(); ++i)
        c.props.push_back(prop(r, props[i], Reader::item(at, "props", i)));
    if (v.contains("drive")) {
        c.drive = drive(r, v["drive"], Reader::join(at, "drive"));
        checkGoalAfterStars(r, c, at);
    }
    if (v.contains("clock")) c.clock = clock(r, v["clock"], Reader::join(at, "clock"));
    if (v.contains("scenery")) c.scenery = scenery(r, v["scenery"], Reader::join(at, "scenery"));
    return c;
}

// "courses[0].road[3]" from the keys and indices down to a value.
std::string fieldPath(const std::vector<std::string>& where) {
    std::string path;
    for (const std::string& step : where) {
        const bool index = !step.empty() && step.find_first_not_of("0123456789") == std::string::npos;
        path += index ? "[" + step + "]" : Reader::join(path, step).substr(path.size());
    }
    return path;
}

}  // namespace

std::string describedFault(const std::string& file, const JsonReading* source, const std::string& at,
                           const std::string& reason) {
    std::string place;
    if (source) {
        // Down the keys and indices of `at` as far as the text holds them.
        const nlohmann::json* value = &source->document;
        for (size_t i = 0; i < at.size() && value;) {
            const size_t end = std::min(at.find_first_of(".[]", i), at.size());
            const std::string step = at.substr(i, end - i);
            i = end + 1;
            if (step.empty()) continue;
            const nlohmann::json* next = nullptr;
            if (value->is_object() && value->contains(step)) next = &(*value)[step];
            if (value->is_array() && step.find_first_not_of("0123456789") == std::string::npos &&
                std::stoul(step) < value->size())
                next = &(*value)[std::stoul(step)];
            if (!next) break;
            value = next;
        }
        place = ":" + toString(source->placeOf(*value));
    }
    return file + place + (at.empty() ? "" : ": " + at) + ": " + reason;
}

SceneCourses parseDescription(const std::string& text, const std::string& file, std::string scene) {
    auto source = std::make_shared<JsonReading>(readJson(text));
    const Reader r(file, source.get());
    // First as the engine reads a scene file, for the faults that the library's own reader lets through;
    // then in order, since a car's keys are written as given.
    if (const JsonReading& checked = *source; !checked.faults.empty()) {
        std::string told;
        for (const JsonFault& fault : checked.faults) {
            const std::string at = fieldPath(fault.where);
            told += (told.empty() ? "" : "\n") + file + ":" + toString(fault.place) +
                    (at.empty() ? "" : ": " + at) + ": " + fault.reason;
        }
        throw DescriptionError(told);
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw DescriptionError(file + ": not valid JSON: " + e.what());
    }
    r.object(doc, "", {"courses", "garage", "edges"});
    SceneCourses result{std::move(scene), {}, {}, 0, source};
    const json& list = r.array(doc, "courses", "");
    if (list.empty()) r.fail("courses", "a description needs at least one course");
    for (size_t i = 0; i < list.size(); ++i)
        result.courses.push_back(course(r, list[i], Reader::item("", "courses", i)));
    if (doc.contains("garage")) {
        const json& g = doc["garage"];
        r.object(g, "garage", {"car", "camera"});
        result.garage = Garage{r.text(g, "car", "garage", true), r.text(g, "camera", "garage", true)};
    }
    if (doc.contains("edges")) result.edges = r.positive(doc, "edges", "", 0);
    return result;
}

SceneCourses readDescription(const std::filesystem::path& file) {
    ReadProblem problem;
    const auto text = readRegularFile(file, problem);
    if (!text) throw DescriptionError(file.string() + ": " + problem.reason);
    return parseDescription(*text, file.string(), file.stem().string());
}

}  // namespace carsim::courses
