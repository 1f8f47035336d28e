#pragma once
// Outside links are settings of the game (content/settings.json), read by name when a button asks.
#include <string_view>

#include "platform/services.h"

namespace carsim {

// Asks the system to open the link that setting `name` holds; a missing setting fails the action
// rather than silently opening nothing.
void openSettingLink(System& system, std::string_view name);

}  // namespace carsim
