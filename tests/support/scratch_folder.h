#pragma once
// A fresh folder for one test on the real disk, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace carsim {

class ScratchFolder {
public:
    ScratchFolder() : path_(make()) {}
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    static std::string make() {
        std::string pattern = (std::filesystem::temp_directory_path() / "carsim-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        return pattern;
    }

    std::string path_;
};

}  // namespace carsim
