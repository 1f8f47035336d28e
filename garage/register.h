#pragma once
#include "platform/registry.h"

namespace carsim {

// The components of the garage: car selection and paint.
void registerGarage(Registry& registry);

}  // namespace carsim
