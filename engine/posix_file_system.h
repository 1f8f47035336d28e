#pragma once
// The save store's file seam on a POSIX system (Linux). Each error text is the failing call's name
// and the system's message, as in "write: No space left on device".
#include "platform/file_system.h"

namespace carsim {

class PosixFileSystem final : public FileSystem {
public:
    std::string readFile(const std::string& path, size_t limit, std::string& text, bool& missing) override;
    std::string create(const std::string& path, File& file, bool& taken) override;
    std::string write(File file, size_t offset, std::string_view data, size_t& written) override;
    std::string truncate(File file, size_t size) override;
    std::string sync(File file) override;
    std::string close(File file) override;
    std::string replace(const std::string& from, const std::string& to, bool& exchanged) override;
    std::string remove(const std::string& path) override;
    std::string syncFolder(const std::string& folder) override;
    std::string makeFolders(const std::string& folder) override;
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) override;
};

}  // namespace carsim
