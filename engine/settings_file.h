#pragma once
// The settings files: the game's (content/settings.json) and the player's over it.
#include <filesystem>
#include <ostream>

#include "engine/engine.h"

namespace carsim {

// The game's settings: content/settings.json. A fault of the file is an error that names it.
Settings loadSettings(const std::filesystem::path& contentFolder);

// The player's own settings file over the game's, one setting at a time: a setting that cannot stand
// (not a text, or a link of the game's replaced by one that may not open) is refused in a line on
// `report`, and the game's value stays. A fault of the file as a whole is an error that names it.
void mergePlayerSettings(Settings& settings, const std::filesystem::path& playerFile, std::ostream& report);

}  // namespace carsim
