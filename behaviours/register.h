#pragma once
#include "platform/registry.h"

namespace carsim {

// The small scene behaviours: the tick generator, spinners, movers and the low-gravity trigger.
void registerBehaviours(Registry& registry);

}  // namespace carsim
