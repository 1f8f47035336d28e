#pragma once
// Where the program finds its content and keeps the player's data.
#include <filesystem>
#include <optional>

namespace carsim {

// content/ beside the program or up to two folders above it (the build tree).
std::optional<std::filesystem::path> findContentFolder();

// Where the player's data lives, by the XDG rules: $XDG_DATA_HOME/carsim when that is an absolute
// path (a relative one is ignored), else HOME/.local/share/carsim, HOME being $HOME when absolute, else
// the home folder of the user's passwd entry. Throws std::runtime_error when there is none of these.
std::filesystem::path playerDataFolder();
// The rule itself, given the two variables and the passwd entry's home (each null when there is none).
std::filesystem::path playerDataFolderFrom(const char* xdgDataHome, const char* home, const char* passwdHome);

}  // namespace carsim
