#include "app/folders.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace carsim {

std::optional<std::filesystem::path> findContentFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    auto folder = program.parent_path();
    for (int up = 0; up < 3; ++up, folder = folder.parent_path())
        if (std::filesystem::is_directory(folder / "content" / "scenes")) return folder / "content";
    return std::nullopt;
}

std::filesystem::path playerDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "carsim";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "carsim";
}

}  // namespace carsim
