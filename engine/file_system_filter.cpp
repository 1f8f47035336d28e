/*
 * Puts one hook in front of another file system. Each operation first asks the hook for a verdict,
 * and an error in it becomes the operation's result without the inner file system being reached;
 * close is the exception and goes on to the inner call either way. An open file carries no path,
 * so create records one for it, the calls on open files look it up for the hook, and close drops
 * it.
 */
#include "engine/file_system_filter.h"

namespace carsim {

// Hands out a reference, into the map or to the static "?", so the result for a file not created
// through this filter outlives the call too.
const std::string& FileSystemFilter::pathOf(File file) const {
    static const std::string unknown = "?";
    const auto open = openFiles_.find(file);
    return open == openFiles_.end() ? unknown : open->second;
}

std::string FileSystemFilter::readFile(const std::string& path, size_t limit, std::string& text,
                                       bool& missing) {
    if (auto verdict = ask(FileCall::readFile, path); !verdict.error.empty()) {
        // A stopped read must count as a failure, not as an absent file, which callers treat
        // differently.
        missing = false;
        return verdict.error;
    }
    return inner_.readFile(path, limit, text, missing);
}

std::string FileSystemFilter::create(const std::string& path, File& file, bool& taken) {
    if (auto verdict = ask(FileCall::create, path); !verdict.error.empty()) {
        taken = false;
        return verdict.error;
    }
    auto error = inner_.create(path, file, taken);
    // Recorded only on success, when there is a file to record. Assigning also replaces an old
    // path if the same File value is handed out again.
    if (error.empty()) openFiles_[file] = path;
    return error;
}

std::string FileSystemFilter::write(File file, size_t offset, std::string_view data, size_t& written) {
    const auto verdict = ask(FileCall::write, pathOf(file));
    if (!verdict.error.empty()) return verdict.error;
    // Half rounded up: 5 bytes pass 3 on, 1 byte passes 1. A write with data therefore never
    // shrinks to nothing, and the caller learns of the shortfall from written, not from an error.
    return inner_.write(file, offset, verdict.shortWrite ? data.substr(0, (data.size() + 1) / 2) : data,
                        written);
}

std::string FileSystemFilter::truncate(File file, size_t size) {
    if (auto verdict = ask(FileCall::truncate, pathOf(file)); !verdict.error.empty()) return verdict.error;
    return inner_.truncate(file, size);
}

std::string FileSystemFilter::sync(File file) {
    if (auto verdict = ask(FileCall::sync, pathOf(file)); !verdict.error.empty()) return verdict.error;
    return inner_.sync(file);
}

std::string FileSystemFilter::close(File file) {
    // Asked before the erase, because pathOf returns a reference into the entry that the erase
    // destroys.
    const auto verdict = ask(FileCall::close, pathOf(file));
    openFiles_.erase(file);
    auto error = inner_.close(file);
    // When both fail, the hook's error is the one told.
    return verdict.error.empty() ? error : verdict.error;
}

std::string FileSystemFilter::replace(const std::string& from, const std::string& to, bool& exchanged) {
    if (auto verdict = ask(FileCall::replace, from, to); !verdict.error.empty()) {
        exchanged = false;
        return verdict.error;
    }
    return inner_.replace(from, to, exchanged);
}

std::string FileSystemFilter::remove(const std::string& path) {
    if (auto verdict = ask(FileCall::remove, path); !verdict.error.empty()) return verdict.error;
    return inner_.remove(path);
}

std::string FileSystemFilter::syncFolder(const std::string& folder) {
    if (auto verdict = ask(FileCall::syncFolder, folder); !verdict.error.empty()) return verdict.error;
    return inner_.syncFolder(folder);
}

std::string FileSystemFilter::makeFolders(const std::string& folder) {
    if (auto verdict = ask(FileCall::makeFolders, folder); !verdict.error.empty()) return verdict.error;
    return inner_.makeFolders(folder);
}

std::string FileSystemFilter::listFolder(const std::string& folder, std::vector<std::string>& names) {
    if (auto verdict = ask(FileCall::listFolder, folder); !verdict.error.empty()) return verdict.error;
    return inner_.listFolder(folder, names);
}

}  // namespace carsim
