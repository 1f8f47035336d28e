#pragma once
// A file seam that can be switched to behave as a full disk: while it is full, every write of file
// data fails with the system's "no space" message. Every other call passes through, as creating an
// empty file, renames, removals and reads still work on a real full disk.
#include "platform/file_system.h"

namespace carsim {

class SwitchableDisk final : public FileSystem {
public:
    explicit SwitchableDisk(FileSystem& disk) : disk_(disk) {}

    void setFull(bool full) { full_ = full; }
    bool full() const { return full_; }

    std::string readFile(const std::string& path, size_t limit, std::string& text, bool& missing) override;
    std::string create(const std::string& path, File& file, bool& taken) override;
    std::string write(File file, std::string_view data, size_t& written) override;
    std::string sync(File file) override;
    std::string close(File file) override;
    std::string replace(const std::string& from, const std::string& to) override;
    std::string remove(const std::string& path) override;
    std::string syncFolder(const std::string& folder) override;
    std::string makeFolders(const std::string& folder) override;
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) override;

private:
    FileSystem& disk_;
    bool full_ = false;
};

}  // namespace carsim
