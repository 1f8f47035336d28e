#pragma once
// How the missions' families name their classes and fields. A family lists its members' names in
// mission order (index 0 is mission 1); a text field that holds a save key's value is named after
// the key, so its name comes from the key's catalogue entry rather than from a second list.
#include <array>
#include <string>
#include <string_view>

namespace carsim {

using MissionNames = std::array<std::string_view, 10>;

// The field that holds the key "/recordmission1.txt" is "recordmission1".
inline std::string fieldNamedAfter(std::string_view key) {
    key.remove_prefix(std::string_view("/").size());
    key.remove_suffix(std::string_view(".txt").size());
    return std::string(key);
}

}  // namespace carsim
