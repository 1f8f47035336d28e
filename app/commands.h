#pragma once
// The three jobs of the program, each given its folders already resolved.
#include <filesystem>
#include <ostream>

#include "platform/registry.h"

namespace carsim {

// Reads the content's settings and ad catalogue, loads every scene and reports every error; 0 when all load.
int checkContent(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out);

// Plays a short headless session in a scratch data folder and prints what a player would see.
int playHeadless(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out);

}  // namespace carsim
