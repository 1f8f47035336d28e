#pragma once
#include "platform/registry.h"

namespace carsim {

// The components of the persistent-state subsystem.
void registerStore(Registry& registry);

}  // namespace carsim
