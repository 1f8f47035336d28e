#pragma once
#include "platform/registry.h"

namespace carsim {

// The components of the results: the results board.
void registerResults(Registry& registry);

}  // namespace carsim
