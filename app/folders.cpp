/*
 * Finds folders from the running program and the user's environment. The content search walks up
 * from the executable, not the working directory, so it does not matter where the game is started.
 */
#include "app/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace carsim {

std::optional<std::filesystem::path> findContentFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without a readable link the search gives up quietly, and the caller can ask for --content.
    if (error) return std::nullopt;
    auto folder = program.parent_path();
    // For /w/build/app/carsim this tries /w/build/app, /w/build and /w, nearest first.
    for (int up = 0; up < 3; ++up, folder = folder.parent_path())
        if (std::filesystem::is_directory(folder / "content" / "scenes")) return folder / "content";
    return std::nullopt;
}

std::filesystem::path playerDataFolderFrom(const char* xdgDataHome, const char* home,
                                           const char* passwdHome) {
    // A relative path would put the save wherever the game happens to start.
    const auto absolute = [](const char* path) { return path && path[0] == '/'; };
    // The test also turns down a null or empty variable, which then counts as unset.
    if (absolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / "carsim";
    const char* found = absolute(home) ? home : absolute(passwdHome) ? passwdHome : nullptr;
    if (!found)
        throw std::runtime_error(
            "cannot find the player's home folder (HOME is not an absolute path and the user has no home); "
            "set XDG_DATA_HOME to a folder for the saved game");
    return std::filesystem::path(found) / ".local" / "share" / "carsim";
}

std::filesystem::path playerDataFolder() {
    const char* home = std::getenv("HOME");
    // The user database is asked only when HOME is unusable, and may have no entry.
    const passwd* user = home && home[0] == '/' ? nullptr : ::getpwuid(::getuid());
    return playerDataFolderFrom(std::getenv("XDG_DATA_HOME"), home, user ? user->pw_dir : nullptr);
}

}  // namespace carsim
