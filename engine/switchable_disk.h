#pragma once
// A file seam that can be switched to behave as a full disk: while it is full, every writeFile fails
// with the system's "no space" message and creates nothing; every other call passes through, as
// renames, removals and reads still work on a real full disk.
#include "platform/file_system.h"

namespace carsim {

class SwitchableDisk final : public FileSystem {
public:
    explicit SwitchableDisk(FileSystem& disk) : disk_(disk) {}

    void setFull(bool full) { full_ = full; }
    bool full() const { return full_; }

    std::string readFile(const std::string& path, std::string& text, bool& missing) override;
    std::string writeFile(const std::string& path, const std::string& text, bool sync) override;
    std::string rename(const std::string& from, const std::string& to) override;
    std::string remove(const std::string& path) override;
    std::string syncFolder(const std::string& folder) override;
    std::string makeFolders(const std::string& folder) override;
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) override;
    bool exists(const std::string& path) override;

private:
    FileSystem& disk_;
    bool full_ = false;
};

}  // namespace carsim
