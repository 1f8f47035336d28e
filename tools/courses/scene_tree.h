#pragma once
// The object tree of a scene document, as the course tool edits it: objects by path, groups that the
// tool owns, and numbers written to the millimetre so that the same course gives the same text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vec3.h"

namespace carsim::courses {

using Json = nlohmann::ordered_json;
using Fail = std::function<void(const std::string& at, const std::string& reason)>;

Json number(float value);  // rounded to 0.001, a whole number without a fraction
Json vector(Vec3 value);

class SceneTree {
public:
    explicit SceneTree(Json& document) : document_(document) {}

    // The object at a path ("A/B"), or null.
    Json* find(std::string_view path);
    // Every object's path, parents before their children: the names a misspelt path is told against.
    std::vector<std::string> paths() const;
    // The object's children ("" is the top level), created empty when it has none.
    Json& childrenOf(const std::string& path);
    // The object NAME inside `under`, added at the end when missing; its keys come in the usual order.
    Json& group(const std::string& under, const std::string& name);
    // Removes the object NAME inside `under`, if there is one.
    void remove(const std::string& under, const std::string& name);
    // True when no object above `path` is moved or turned, so world and local places agree.
    bool unmovedAbove(std::string_view path);
    static void orderKeys(Json& object);

private:
    Json& document_;
};

std::string joinPath(const std::string& under, const std::string& name);

}  // namespace carsim::courses
