#pragma once
// A file seam over another one: every call passes through unless the filter's one hook stops it
// first. A full disk or a test's failing call is then a filter that says only what it changes, and the
// seam's calls are listed here once.
#include <cstddef>
#include <map>
#include <string>

#include "platform/file_system.h"

namespace carsim {

enum class FileCall {
    readFile,
    create,
    write,
    truncate,
    sync,
    close,
    replace,
    remove,
    syncFolder,
    makeFolders,
    listFolder
};

class FileSystemFilter : public FileSystem {
public:
    explicit FileSystemFilter(FileSystem& inner) : inner_(inner) {}

    std::string readFile(const std::string& path, size_t limit, std::string& text, bool& missing) final;
    std::string create(const std::string& path, File& file, bool& taken) final;
    std::string write(File file, size_t offset, std::string_view data, size_t& written) final;
    std::string truncate(File file, size_t size) final;
    std::string sync(File file) final;
    std::string close(File file) final;
    std::string replace(const std::string& from, const std::string& to, bool& exchanged) final;
    std::string remove(const std::string& path) final;
    std::string syncFolder(const std::string& folder) final;
    std::string makeFolders(const std::string& folder) final;
    std::string listFolder(const std::string& folder, std::vector<std::string>& names) final;

protected:
    struct Verdict {
        std::string error;        // not empty: the call fails with it and does not reach the inner seam
        bool shortWrite = false;  // a write passes only the first half of its data on, rounded up
    };
    // Asked before every call. `path` is the call's path (for write, truncate, sync and close the path
    // the open file was created at; for replace the file put in place), `to` the name a replace gives
    // it. A failed close still releases its file, as the seam promises.
    virtual Verdict intercept(FileCall call, const std::string& path, const std::string& to) = 0;

private:
    Verdict ask(FileCall call, const std::string& path, const std::string& to = {}) {
        return intercept(call, path, to);
    }
    const std::string& pathOf(File file) const;

    FileSystem& inner_;
    std::map<File, std::string> openFiles_;
};

}  // namespace carsim
