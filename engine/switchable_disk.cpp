#include "engine/switchable_disk.h"

#include <cerrno>
#include <cstring>

namespace carsim {

std::string SwitchableDisk::readFile(const std::string& path, size_t limit, std::string& text,
                                     bool& missing) {
    return disk_.readFile(path, limit, text, missing);
}

std::string SwitchableDisk::create(const std::string& path, File& file, bool& taken) {
    return disk_.create(path, file, taken);
}

std::string SwitchableDisk::write(File file, std::string_view data, size_t& written) {
    if (full_) return std::string("write: ") + std::strerror(ENOSPC);
    return disk_.write(file, data, written);
}

std::string SwitchableDisk::sync(File file) {
    return disk_.sync(file);
}

std::string SwitchableDisk::close(File file) {
    return disk_.close(file);
}

std::string SwitchableDisk::replace(const std::string& from, const std::string& to) {
    return disk_.replace(from, to);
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

}  // namespace carsim
