#pragma once
// The save store's only way to the disk, so that tests can fail any single call. Paths are full
// paths. Each call returns an empty text on success, else the failing call's name and the system's
// message, as in "write: No space left on device".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace carsim {

class FileSystem {
public:
    // An open file, as create() gives it.
    using File = int;

    virtual ~FileSystem() = default;

    // Reads the whole file into `text` when it is a regular file of at most `limit` bytes. Anything
    // else at `path` (a folder, a pipe, a symbolic link) is refused without waiting on it, and so is a
    // larger file, without reading it. `missing` tells a file that does not exist from other failures.
    virtual std::string readFile(const std::string& path, size_t limit, std::string& text, bool& missing) = 0;

    // A file is written in steps, one system call each, so that a test can fail any one of them.
    // create() makes a new, empty file for writing and refuses when anything has the name already (a
    // symbolic link, a folder, a file); `taken` tells that failure from others.
    virtual std::string create(const std::string& path, File& file, bool& taken) = 0;
    // Writes from the start of `data` to the file from byte `offset` on, at least one byte on success;
    // `written` says how many, which may be fewer than all (a short write), and then the caller writes
    // the rest.
    virtual std::string write(File file, size_t offset, std::string_view data, size_t& written) = 0;
    // Cuts the file to its first `size` bytes, for a file rewritten with a shorter text.
    virtual std::string truncate(File file, size_t size) = 0;
    // The file's data is on the disk on return.
    virtual std::string sync(File file) = 0;
    // Releases the file, whether or not the call reports a failure.
    virtual std::string close(File file) = 0;

    // Puts the regular file `from` in the place of `to` in one step: `to` names the whole old file or
    // the whole new one, never anything between. `exchanged` says whether the old file is then at
    // `from` (where `to` was a file, and the file system can exchange two names); otherwise nothing
    // is left at `from`. Refuses, changing nothing, when `to` is anything but a regular file.
    virtual std::string replace(const std::string& from, const std::string& to, bool& exchanged) = 0;
    // Removes the name `path`; a folder is never removed.
    virtual std::string remove(const std::string& path) = 0;
    // Makes the folder's entries (a replace or removal in it) durable.
    virtual std::string syncFolder(const std::string& folder) = 0;
    // Creates the folder and every missing parent, as "mkdir -p" does.
    virtual std::string makeFolders(const std::string& folder) = 0;
    // The folder's entries without "." and "..", in no particular order.
    virtual std::string listFolder(const std::string& folder, std::vector<std::string>& names) = 0;
};

}  // namespace carsim
