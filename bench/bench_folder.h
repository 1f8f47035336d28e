#pragma once
// A fresh folder for one benchmark, removed with everything in it afterwards. By default in the
// current directory, not the temporary folder: that may live in memory and make every sync free. A
// benchmark that compares file systems names the folder to make it in.
#include <stdio.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace carsim {

class BenchFolder {
public:
    explicit BenchFolder(const char* purpose,
                         const std::filesystem::path& under = std::filesystem::current_path())
        : path_(make(purpose, under)) {}
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

    // The kind of file system the folder is on, for a benchmark's label.
    std::string fileSystem() const {
        struct statfs info {};
        if (::statfs(path_.c_str(), &info) != 0) return "unknown";
        switch (static_cast<unsigned long>(info.f_type)) {
            case 0xEF53:
                return "ext4";
            case 0x01021994:
                return "tmpfs";
            default:
                return "file system 0x" + hex(static_cast<unsigned long>(info.f_type));
        }
    }

private:
    static std::filesystem::path make(const char* purpose, const std::filesystem::path& under) {
        std::string pattern = (under / (std::string(purpose) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        return pattern;
    }
    static std::string hex(unsigned long value) {
        char text[32];
        std::snprintf(text, sizeof text, "%lx", value);
        return text;
    }
    std::filesystem::path path_;
};

}  // namespace carsim
