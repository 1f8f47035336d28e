#pragma once
// What a component class makes of the zone it sits on in a level, read from the missions' own tables:
// a star to pick up, the goal, or water that loses the run. The course check and the level plan ask.
#include <optional>
#include <string_view>

namespace carsim {

enum class ZoneRole { star, goal, water };

std::optional<ZoneRole> zoneRole(std::string_view className);

}  // namespace carsim
