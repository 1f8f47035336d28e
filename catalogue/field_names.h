#pragma once
// How the game's families name their classes and fields. A family lists its members' class names in
// mission order (index 0 is mission 1). Field names that differ only by a number are made from it, and
// a text field that holds a save key's value is named after the key, so neither needs a second list.
#include <array>
#include <string>
#include <string_view>

#include "catalogue/missions.h"

namespace carsim {

using MissionNames = MissionColumn;

// numbered("citymissiontimer", 3) is "citymissiontimer3"; numbered("mission", 3, "citystuff") is
// "mission3citystuff".
inline std::string numbered(std::string_view before, int number, std::string_view after = "") {
    return std::string(before) + std::to_string(number) + std::string(after);
}

// The field that holds the key "/recordmission1.txt" is "recordmission1".
inline std::string fieldNamedAfter(std::string_view key) {
    key.remove_prefix(std::string_view("/").size());
    key.remove_suffix(std::string_view(".txt").size());
    return std::string(key);
}

}  // namespace carsim
