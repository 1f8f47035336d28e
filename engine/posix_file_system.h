#pragma once
// The save store's file seam on a POSIX system. Each error text is the failing call's name and the
// system's message, as in "write: No space left on device".
#include "platform/file_system.h"

namespace carsim {

class PosixFileSystem final : public FileSystem {
public:
    std::string readFile(const std::string& path, std::string& text, bool& missing) override;
    std::string writeFile(const std::string& path, const std::string& text, bool sync) override;
    std::string rename(const std::string& from, const std::string& to) override;
    std::string remove(const std::string& path) override;
    std::string syncFolder(const std::string& folder) override;
    // Creates the folder and every missing parent, as "mkdir -p" does.
    std::string makeFolders(const std::string& folder) override;
    // The folder's entries without "." and "..", in no particular order.
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) override;
    bool exists(const std::string& path) override;
};

}  // namespace carsim
