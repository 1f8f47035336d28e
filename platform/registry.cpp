/*
 * Looks up registered classes, and their fields and actions, by exact name, and refuses a second
 * class under a name already taken.
 */
#include "platform/registry.h"

namespace carsim {

const FieldInfo* ClassInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const ActionInfo* ClassInfo::action(std::string_view actionName) const {
    for (const ActionInfo& a : actions)
        if (a.name == actionName) return &a;
    return nullptr;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = classes_.find(name);
    // Map entries never move, so this pointer stays good while more classes are inserted.
    return it == classes_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    // The names come out sorted, since the map orders its keys.
    for (const auto& [name, info] : classes_) out.push_back(name);
    return out;
}

void Registry::insert(ClassInfo info) {
    // Copied first, because the failure message still needs the name after `info` is moved from.
    std::string name = info.name;
    info.folder = folder_;
    if (!classes_.emplace(name, std::move(info)).second)
        throw std::logic_error("component class registered twice: " + name);
}

}  // namespace carsim
