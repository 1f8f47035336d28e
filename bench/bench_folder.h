#pragma once
// A fresh folder in the current directory for one benchmark, removed with everything in it afterwards.
// Not the temporary folder: it may live in memory and make every sync free.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace carsim {

class BenchFolder {
public:
    explicit BenchFolder(const char* purpose) : path_(make(purpose)) {}
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path make(const char* purpose) {
        std::string pattern = (std::filesystem::current_path() / (std::string(purpose) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        return pattern;
    }
    std::filesystem::path path_;
};

}  // namespace carsim
