#pragma once
// A file seam that can be switched to behave as a full disk: while it is full, every write of file
// data fails with the system's "no space" message. Every other call passes through, as creating an
// empty file, renames, removals and reads still work on a real full disk.
#include "engine/file_system_filter.h"

namespace carsim {

class SwitchableDisk final : public FileSystemFilter {
public:
    explicit SwitchableDisk(FileSystem& disk) : FileSystemFilter(disk) {}

    void setFull(bool full) { full_ = full; }
    bool full() const { return full_; }

private:
    Verdict intercept(FileCall call, const std::string& path, const std::string& to) override;

    bool full_ = false;
};

}  // namespace carsim
