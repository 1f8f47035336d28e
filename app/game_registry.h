#pragma once
#include "platform/registry.h"

namespace carsim {

// Everything the game knows: each subsystem's classes.
void registerGame(Registry& registry);

}  // namespace carsim
