#pragma once
#include "platform/registry.h"

namespace carsim {

// The components of the missions subsystem: city set-up, clocks, zones, progression, record times,
// stars and mastery.
void registerMissions(Registry& registry);

}  // namespace carsim
