/*
 * Reads and edits a scene's JSON tree in place, reaching objects by their names joined with
 * slashes. `find` walks such a path, and the editing methods build on it. The tree holds only a
 * reference to the document, so changes show there at once and the document must outlive it.
 * Pointers and references handed out lead into the JSON's own storage, so adding or removing
 * entries in a list that holds the target can leave them dangling.
 */
#include "tools/courses/scene_tree.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace carsim::courses {
namespace {

// The order in which the scene files list an object's keys; keys not listed follow in their order.
constexpr std::array<std::string_view, 19> kKeyOrder = {
    "name",    "on",   "tag", "position", "rotation", "label",  "button", "input",      "image",   "camera",
    "trigger", "body", "car", "solid",    "visual",   "motion", "course", "components", "children"};

// Anything but an array counts as not zero, while an empty array counts as zero.
bool isZero(const Json& value) {
    if (!value.is_array()) return false;
    for (const Json& n : value)
        if (!n.is_number() || n.get<double>() != 0) return false;
    return true;
}

void collectPaths(const Json& list, const std::string& under, std::vector<std::string>& out) {
    for (const Json& object : list) {
        // An object without a name has no path, so its children are left out with it.
        if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) continue;
        // The path is kept by value: the children's paths grow `out` and would move its last item.
        const std::string path = joinPath(under, object["name"].get<std::string>());
        out.push_back(path);
        if (object.contains("children") && object["children"].is_array())
            collectPaths(object["children"], path, out);
    }
}

}  // namespace

std::vector<std::string> SceneTree::paths() const {
    std::vector<std::string> out;
    if (document_.contains("objects") && document_["objects"].is_array())
        collectPaths(document_["objects"], "", out);
    return out;
}

Json number(float value) {
    // -0.0004 rounds to -0.0, which the integer branch below writes as a plain 0.
    const double rounded = std::round(static_cast<double>(value) * 1000) / 1000;
    // A whole number is written without a point, when an integer holds it exactly.
    if (std::fabs(rounded) < 0x1p53 && rounded == std::trunc(rounded))
        return Json(static_cast<std::int64_t>(rounded));
    return Json(rounded);
}

Json vector(Vec3 value) {
    return Json::array({number(value.x), number(value.y), number(value.z)});
}

std::string joinPath(const std::string& under, const std::string& name) {
    return under.empty() ? name : under + "/" + name;
}

Json* SceneTree::find(std::string_view path) {
    Json* list = document_.contains("objects") ? &document_["objects"] : nullptr;
    Json* found = nullptr;
    while (list && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        found = nullptr;
        // The search runs on past a match, so among siblings of the same name the last one is
        // taken.
        for (Json& object : *list)
            if (object.value("name", "") == name) found = &object;
        if (!found) return nullptr;
        // For "A/B" the first round leaves "B" and the children of A; the second empties the path,
        // which ends the walk with B found.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        list = found->contains("children") ? &(*found)["children"] : nullptr;
    }
    return path.empty() ? found : nullptr;
}

Json& SceneTree::childrenOf(const std::string& path) {
    if (path.empty()) {
        if (!document_.contains("objects")) document_["objects"] = Json::array();
        return document_["objects"];
    }
    // The path must lead to an object, since the result is used unchecked.
    Json* object = find(path);
    if (!object->contains("children")) {
        (*object)["children"] = Json::array();
        orderKeys(*object);
    }
    // Looked up afresh, because `orderKeys` has moved the list into a new object.
    return (*object)["children"];
}

Json& SceneTree::group(const std::string& under, const std::string& name) {
    // An object already there comes back with all it holds, not emptied.
    if (Json* found = find(joinPath(under, name))) return *found;
    Json& list = childrenOf(under);
    list.push_back(Json{{"name", name}});
    return list.back();
}

void SceneTree::remove(const std::string& under, const std::string& name) {
    // Keeps `childrenOf` from a parent that does not exist, and from giving a childless one an
    // empty list.
    if (!find(joinPath(under, name))) return;
    Json& list = childrenOf(under);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->value("name", "") == name) {
            list.erase(it);
            return;
        }
}

bool SceneTree::unmovedAbove(std::string_view path) {
    // For "A/B/C" this tests A and then A/B, but not C itself; a top-level path passes at once.
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
        const Json* above = find(path.substr(0, slash));
        if (!above) return false;
        for (const char* key : {"position", "rotation"})
            if (above->contains(key) && !isZero((*above)[key])) return false;
    }
    return true;
}

void SceneTree::orderKeys(Json& object) {
    Json ordered = Json::object();
    for (std::string_view key : kKeyOrder)
        if (object.contains(key)) ordered[std::string(key)] = std::move(object[std::string(key)]);
    // Keys moved out above are still in `object`, emptied; the test keeps them from overwriting
    // the moved values.
    for (auto& [key, value] : object.items())
        if (!ordered.contains(key)) ordered[key] = std::move(value);
    object = std::move(ordered);
}

}  // namespace carsim::courses
