#pragma once
// The save store's only way to the disk, so that tests can fail any single call. Paths are full
// paths. Each call returns an empty text on success, else the system's error message.
#include <string>
#include <vector>

namespace carsim {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Reads the whole file into `text`; `missing` tells a file that does not exist from other errors.
    virtual std::string readFile(const std::string& path, std::string& text, bool& missing) = 0;
    // Creates or truncates `path` and writes `text`; with `sync`, the data is on the disk on return.
    virtual std::string writeFile(const std::string& path, const std::string& text, bool sync) = 0;
    // Atomically replaces `to` with `from`.
    virtual std::string rename(const std::string& from, const std::string& to) = 0;
    virtual std::string remove(const std::string& path) = 0;
    // Makes the folder's entries (a rename into it) durable.
    virtual std::string syncFolder(const std::string& folder) = 0;
    virtual std::string makeFolders(const std::string& folder) = 0;
    virtual std::string listFolder(const std::string& folder, std::vector<std::string>& names) = 0;
    virtual bool exists(const std::string& path) = 0;
};

}  // namespace carsim
