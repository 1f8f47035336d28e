#pragma once
// Where the program finds its content and keeps the player's data.
#include <filesystem>
#include <optional>

namespace carsim {

// content/ beside the program or up to two folders above it (the build tree).
std::optional<std::filesystem::path> findContentFolder();

// $XDG_DATA_HOME/carsim, else ~/.local/share/carsim.
std::filesystem::path playerDataFolder();

}  // namespace carsim
