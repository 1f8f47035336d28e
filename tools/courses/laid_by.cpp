#include "tools/courses/laid_by.h"

#include <string_view>

namespace carsim::courses {
namespace {

// The keys a placement writes into the object it places, as the description names them.
constexpr std::pair<std::string_view, std::string_view> kPlacedKeys[] = {
    {"trigger", "trigger"}, {"visual", "visual"}, {"car", "car"}, {"motion", "motion"},
    {"position", ""},       {"rotation", ""},     {"solid", ""},  {"goal", ""},
};  // "": the placement as a whole (its station, offset and height together)

// The stars' component fields as the description gives them.
constexpr std::pair<std::string_view, std::string_view> kStarFields[] = {
    {"collectingstarnumbering", "counter"},
    {"soundofcoin", "sound"},
    {"class", "class"},
    {"trigger", "size"}};

// What the course checks name in place of a field: the whole object is at fault.
constexpr std::string_view kCheckFields[] = {"star", "solid", "goal", "course"};

template <size_t N>
std::optional<std::string_view> lookUp(const std::pair<std::string_view, std::string_view> (&table)[N],
                                       std::string_view key) {
    for (const auto& [laid, described] : table)
        if (laid == key) return described;
    return std::nullopt;
}

bool isCheckField(std::string_view field) {
    for (std::string_view name : kCheckFields)
        if (field == name) return true;
    return false;
}

std::string_view firstKey(std::string_view field) {
    return field.substr(0, field.find_first_of(".["));
}
std::string_view lastKey(std::string_view field) {
    const size_t dot = field.rfind('.');
    return dot == std::string_view::npos ? field : field.substr(dot + 1);
}

// The number of a laid piece ("Segment12-3", "Lake2"), from 1; 0 when the name is not one.
size_t numberOf(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem)) return 0;
    size_t n = 0;
    for (char c : name.substr(stem.size())) {
        if (c == '-') break;
        if (c < '0' || c > '9' || n > 100000) return 0;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    return n;
}

std::string item(const std::string& at, const char* key, size_t i) {
    return at + "." + key + "[" + std::to_string(i) + "]";
}

// An object of a group the course lays anew: GROUP/NAME/… under the course's `under`.
std::optional<LaidBy> inGroup(const Course& c, const std::string& at, std::string_view group,
                              std::string_view name, const std::string& field) {
    const std::string_view key = firstKey(field);
    const bool check = isCheckField(field);
    if (group == "Stars") {
        const auto described = lookUp(kStarFields, lastKey(field));
        return LaidBy{at + ".stars" + (described ? "." + std::string(*described) : ""), "stars",
                      check || described};
    }
    if (group == "Road") {
        if (name.empty())
            return LaidBy{at + (key.starts_with("course") && c.drive ? ".drive" : ".road"), "", check};
        if (const size_t n = numberOf(name, "Segment"); n > 0 && n <= c.road.size())
            return LaidBy{item(at, "road", n - 1), "road pieces", check};
        return LaidBy{at + ".road", "", check};
    }
    if (group == "Ground") {
        if (const size_t n = numberOf(name, "Lake"); n > 0 && n <= c.lakes.size())
            return LaidBy{item(at, "lakes", n - 1), "", check};
        return LaidBy{at + (name == "Sea" && !c.sea.empty() ? ".sea" : ".margin"), "ground pieces", check};
    }
    if (group == "Props") {
        const std::string_view own = name.substr(0, name.find('/'));
        for (size_t k = 0; k < c.props.size(); ++k)
            if (c.props[k].name == own) {
                // A prop's boxes have the scene format's own keys.
                const bool box = key == "solid" || key == "visual";
                return LaidBy{item(at, "props", k) + (box ? "." + field : ""), "", box || check};
            }
        return LaidBy{at + ".props", "", check};
    }
    if (group == "Scenery") return LaidBy{at + (c.scenery ? ".scenery" : ""), "scenery", check};
    return std::nullopt;
}

// An object that the course puts in place, its loss zones or its clock, for the keys the tool writes.
std::optional<LaidBy> placed(const Course& c, const std::string& at, const std::string& path,
                             const std::string& field) {
    const std::string_view key = firstKey(field);
    for (size_t k = 0; k < c.places.size(); ++k) {
        if (c.places[k].object != path) continue;
        const auto described = lookUp(kPlacedKeys, key);
        if (!described) return std::nullopt;  // the scene author's own keys
        // A car's and a visual's keys are written as given, so their fields are the description's.
        const bool asGiven = key == "car" || key == "visual";
        const std::string here = item(at, "place", k);
        return LaidBy{asGiven              ? here + "." + field
                      : described->empty() ? here
                                           : here + "." + std::string(*described),
                      "", asGiven || key == "trigger" || isCheckField(field)};
    }
    const bool zone = key == "trigger" || key == "position";
    if (zone && path == c.sea) return LaidBy{at + ".sea", "", false};
    for (size_t k = 0; k < c.lakes.size(); ++k)
        if (zone && path == c.lakes[k].loss) return LaidBy{item(at, "lakes", k) + ".loss", "", false};
    if (c.clock && path == c.clock->object && field == c.clock->className + ".TimeLeft")
        return LaidBy{at + ".clock.time", "", true};
    return std::nullopt;
}

}  // namespace

std::optional<LaidBy> laidBy(const SceneCourses& description, const std::string& path,
                             const std::string& field) {
    for (size_t i = 0; i < description.courses.size(); ++i) {
        const Course& c = description.courses[i];
        const std::string at = "courses[" + std::to_string(i) + "]";
        if (auto found = placed(c, at, path, field)) return found;
        const std::string prefix = c.under.empty() ? "" : c.under + "/";
        if (!path.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(path).substr(prefix.size());
        const size_t slash = rest.find('/');
        const std::string_view group = rest.substr(0, slash);
        const std::string_view name = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
        if (auto found = inGroup(c, at, group, name, field)) return found;
    }
    if (description.edges > 0 && (path == "Edges" || path.starts_with("Edges/")))
        return LaidBy{"edges", "", false};
    if (description.garage && path.starts_with(description.garage->car + "/Garage"))
        return LaidBy{"garage", "", false};
    return std::nullopt;
}

}  // namespace carsim::courses
