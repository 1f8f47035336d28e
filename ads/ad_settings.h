#pragma once
// The game's ad identifiers are settings (content/settings.json), never written into the code: the
// application key that starts the network, and the zone id of the game's one ad placement.
#include <string>
#include <string_view>

#include "platform/services.h"

namespace carsim {

inline constexpr std::string_view kAppKeySetting = "adAppKey";
inline constexpr std::string_view kZoneIdSetting = "adZoneId";

// The setting's value; a missing one fails the calling handler, which then asks the network nothing.
std::string adSetting(const System& system, std::string_view name);

}  // namespace carsim
