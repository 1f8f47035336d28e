#pragma once
#include "platform/registry.h"

namespace carsim {

// The components of graphics and performance: the first-run benchmark and the graphics settings.
void registerGraphics(Registry& registry);

}  // namespace carsim
