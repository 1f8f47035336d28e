#include "tests/support/failing_file_system.h"

#include <utility>

namespace carsim {

void FailingFileSystem::failNth(FileCall call, int nth, std::string error) {
    rules_.push_back({call, nth, false, std::move(error)});
}

void FailingFileSystem::shortenNth(int nth) {
    rules_.push_back({FileCall::write, nth, true, {}});
}

std::optional<FailingFileSystem::Rule> FailingFileSystem::intercept(FileCall call, const std::string& path,
                                                                    const std::string& to) {
    calls_.push_back({call, path, to});
    std::optional<Rule> fired;
    for (auto& rule : rules_) {
        if (rule.call == call && --rule.countdown == 0 && !fired) fired = rule;
    }
    std::erase_if(rules_, [](const Rule& rule) { return rule.countdown <= 0; });
    return fired;
}

std::string FailingFileSystem::pathOf(File file) const {
    const auto open = openFiles_.find(file);
    return open == openFiles_.end() ? "?" : open->second;
}

std::string FailingFileSystem::readFile(const std::string& path, size_t limit, std::string& text,
                                        bool& missing) {
    if (auto rule = intercept(FileCall::readFile, path)) {
        missing = false;
        return rule->error;
    }
    return files_.readFile(path, limit, text, missing);
}

std::string FailingFileSystem::create(const std::string& path, File& file, bool& taken) {
    if (auto rule = intercept(FileCall::create, path)) {
        taken = false;
        return rule->error;
    }
    auto error = files_.create(path, file, taken);
    if (error.empty()) openFiles_[file] = path;
    return error;
}

std::string FailingFileSystem::write(File file, std::string_view data, size_t& written) {
    const auto rule = intercept(FileCall::write, pathOf(file));
    if (rule && !rule->shortWrite) return rule->error;
    return files_.write(file, rule ? data.substr(0, (data.size() + 1) / 2) : data, written);
}

std::string FailingFileSystem::sync(File file) {
    if (auto rule = intercept(FileCall::sync, pathOf(file))) return rule->error;
    return files_.sync(file);
}

// A failed close still releases the file, as the seam promises.
std::string FailingFileSystem::close(File file) {
    const auto rule = intercept(FileCall::close, pathOf(file));
    openFiles_.erase(file);
    auto error = files_.close(file);
    return rule ? rule->error : error;
}

std::string FailingFileSystem::replace(const std::string& from, const std::string& to) {
    if (auto rule = intercept(FileCall::replace, from, to)) return rule->error;
    return files_.replace(from, to);
}

std::string FailingFileSystem::remove(const std::string& path) {
    if (auto rule = intercept(FileCall::remove, path)) return rule->error;
    return files_.remove(path);
}

std::string FailingFileSystem::syncFolder(const std::string& folder) {
    if (auto rule = intercept(FileCall::syncFolder, folder)) return rule->error;
    return files_.syncFolder(folder);
}

std::string FailingFileSystem::makeFolders(const std::string& folder) {
    if (auto rule = intercept(FileCall::makeFolders, folder)) return rule->error;
    return files_.makeFolders(folder);
}

std::string FailingFileSystem::listFolder(const std::string& folder, std::vector<std::string>& names) {
    if (auto rule = intercept(FileCall::listFolder, folder)) return rule->error;
    return files_.listFolder(folder, names);
}

}  // namespace carsim
