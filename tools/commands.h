#pragma once
// The content tools of the developers' `carsim`: `check` and `author`. The game on a phone is built
// without them.
#include <filesystem>
#include <ostream>

#include "platform/registry.h"

namespace carsim {

// Reads the content's settings and ad catalogue, loads every scene and reports every error; 0 when all load.
int checkContent(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out);

}  // namespace carsim
