#include "engine/switchable_disk.h"

#include <cerrno>
#include <cstring>

namespace carsim {

std::string SwitchableDisk::readFile(const std::string& path, std::string& text, bool& missing) {
    return disk_.readFile(path, text, missing);
}

std::string SwitchableDisk::writeFile(const std::string& path, const std::string& text, bool sync) {
    if (full_) return std::string("write: ") + std::strerror(ENOSPC);
    return disk_.writeFile(path, text, sync);
}

std::string SwitchableDisk::rename(const std::string& from, const std::string& to) {
    return disk_.rename(from, to);
}

std::string SwitchableDisk::remove(const std::string& path) {
    return disk_.remove(path);
}

std::string SwitchableDisk::syncFolder(const std::string& folder) {
    return disk_.syncFolder(folder);
}

std::string SwitchableDisk::makeFolders(const std::string& folder) {
    return disk_.makeFolders(folder);
}

std::string SwitchableDisk::listFolder(const std::string& folder, std::vector<std::string>& names) {
    return disk_.listFolder(folder, names);
}

bool SwitchableDisk::exists(const std::string& path) {
    return disk_.exists(path);
}

}  // namespace carsim
