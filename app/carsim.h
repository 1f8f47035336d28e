#pragma once
#include <functional>

#include "platform/registry.h"

namespace carsim {

// The `carsim` program: `play`, `run SCRIPT`, `check`. `extra` registers further classes (the test
// build's fixtures) after the game's own.
int carsimMain(int argc, char** argv, const std::function<void(Registry&)>& extra);

}  // namespace carsim
