#pragma once
#include "platform/registry.h"

namespace carsim {

// The components of scene flow and menus: loading screens, redirects, the main menu, the buttons,
// the first-run and privacy gates and the contact links.
void registerFlow(Registry& registry);

}  // namespace carsim
