#include "tests/support/failing_file_system.h"

#include <utility>

namespace carsim {

void FailingFileSystem::failNth(FileCall call, int nth, std::string error) {
    rules_.push_back({call, false, nth, std::move(error)});
}

void FailingFileSystem::failEvery(FileCall call, std::string error) {
    rules_.push_back({call, true, 0, std::move(error)});
}

std::optional<std::string> FailingFileSystem::intercept(FileCall call, const std::string& path,
                                                        const std::string& to, bool sync) {
    calls_.push_back({call, path, to, sync});
    std::optional<std::string> failure;
    for (auto& rule : rules_) {
        if (rule.call != call) continue;
        const bool fires = rule.every || --rule.countdown == 0;
        if (fires && !failure) failure = rule.error;
    }
    std::erase_if(rules_, [](const Rule& rule) { return !rule.every && rule.countdown <= 0; });
    return failure;
}

std::string FailingFileSystem::readFile(const std::string& path, std::string& text, bool& missing) {
    if (auto failure = intercept(FileCall::readFile, path)) {
        missing = false;
        return *failure;
    }
    return files_.readFile(path, text, missing);
}

std::string FailingFileSystem::writeFile(const std::string& path, const std::string& text, bool sync) {
    if (auto failure = intercept(FileCall::writeFile, path, "", sync)) return *failure;
    return files_.writeFile(path, text, sync);
}

std::string FailingFileSystem::rename(const std::string& from, const std::string& to) {
    if (auto failure = intercept(FileCall::rename, from, to)) return *failure;
    return files_.rename(from, to);
}

std::string FailingFileSystem::remove(const std::string& path) {
    if (auto failure = intercept(FileCall::remove, path)) return *failure;
    return files_.remove(path);
}

std::string FailingFileSystem::syncFolder(const std::string& folder) {
    if (auto failure = intercept(FileCall::syncFolder, folder)) return *failure;
    return files_.syncFolder(folder);
}

std::string FailingFileSystem::makeFolders(const std::string& folder) {
    if (auto failure = intercept(FileCall::makeFolders, folder)) return *failure;
    return files_.makeFolders(folder);
}

std::string FailingFileSystem::listFolder(const std::string& folder, std::vector<std::string>& names) {
    if (auto failure = intercept(FileCall::listFolder, folder)) return *failure;
    return files_.listFolder(folder, names);
}

bool FailingFileSystem::exists(const std::string& path) {
    if (intercept(FileCall::exists, path)) return false;
    return files_.exists(path);
}

}  // namespace carsim
