#pragma once
#include "platform/registry.h"

namespace carsim {

// Components that exist only for the engine's own tests: they log their lifecycle, open links,
// quit, set cameras and global settings, move objects, fail on purpose, sound a block, count the
// resumes of routines and watch an asynchronous load.
void registerTestComponents(Registry& registry);

}  // namespace carsim
