#include "engine/file_save_store.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/failure.h"

namespace carsim {

namespace {

// Keys all end in ".txt", so no key can name a temporary file, and a leftover one is recognisable.
constexpr std::string_view keyEnding = ".txt";
constexpr std::string_view tempSuffix = ".tmp";
constexpr std::string_view leftoverEnding = ".txt.tmp";

bool endsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// "/", a name and ".txt", the name being one file name: then the key's file is in the folder itself,
// and is neither a folder's entry "." or ".." nor a temporary file.
bool isPlainKey(std::string_view key) {
    if (key.size() <= 1 + keyEnding.size() || key.front() != '/' || !endsWith(key, keyEnding)) return false;
    const std::string_view name = key.substr(1, key.size() - 1 - keyEnding.size());
    return name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == name.npos;
}

std::string tooLarge() {
    return "larger than " + std::to_string(FileSaveStore::largestText) + " bytes";
}

}  // namespace

FileSaveStore::FileSaveStore(FileSystem& files, std::string folder, RunKeyRule isRunKey)
    : files_(files), isRunKey_(isRunKey), folder_(std::move(folder)) {
    if (auto error = files_.makeFolders(folder_); !error.empty()) {
        throw std::runtime_error("cannot create the save folder " + folder_ + ": " + error);
    }
    removeLeftovers();
}

void FileSaveStore::removeLeftovers() {
    std::vector<std::string> names;
    if (auto error = files_.listFolder(folder_, names); !error.empty()) {
        throw std::runtime_error("cannot list the save folder " + folder_ + ": " + error);
    }
    for (const auto& name : names) {
        // Best effort: a leftover is never read, and the next write of its key removes it anyway. A
        // folder under such a name is not the store's, and stays: removal never takes a folder.
        if (endsWith(name, leftoverEnding)) files_.remove(folder_ + "/" + name);
    }
}

std::string FileSaveStore::pathOf(std::string_view key) const {
    if (!isPlainKey(key))
        throw HandlerFailure("bad key \"" + excerpt(key) + "\": not \"/\", a file name and \".txt\"");
    return folder_ + std::string(key);
}

const std::optional<std::string>& FileSaveStore::load(std::string_view key) {
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    std::string text;
    bool missing = false;
    auto error = files_.readFile(pathOf(key), largestText, text, missing);
    std::optional<std::string> value;
    if (!missing) {
        if (!error.empty()) throw HandlerFailure("read failed " + excerpt(key) + ": " + error);
        value = std::move(text);
    }
    // A missing key is remembered too: only this store could create its file.
    return cache_.emplace(std::string(key), std::move(value)).first->second;
}

const std::string& FileSaveStore::read(std::string_view key) {
    const auto& value = load(key);
    if (!value) throw MissingKey(key);
    return *value;
}

bool FileSaveStore::exists(std::string_view key) {
    return load(key).has_value();
}

void FileSaveStore::write(std::string_view key, std::string_view text) {
    auto cached = cache_.find(key);
    // The file already holds this text: nothing to do, and so nothing that a full disk could stop.
    if (cached != cache_.end() && cached->second == text) return;

    const std::string target = pathOf(key);
    // No later start could read it back.
    if (text.size() > largestText) throw WriteFailed(key, tooLarge());
    const std::string temp = target + std::string(tempSuffix);
    // Run keys are rewritten every frame; surviving a kill is enough for them, a power cut is not
    // worth a sync per frame.
    const bool durable = !isRunKey_(key);

    // On failure the key's file is untouched; the temporary file goes, as far as the disk lets it.
    if (auto error = writeTemporary(temp, text, durable); !error.empty()) {
        files_.remove(temp);
        throw WriteFailed(key, error);
    }
    if (auto error = files_.replace(temp, target); !error.empty()) {
        files_.remove(temp);
        throw WriteFailed(key, error);
    }
    // The old text, now under the temporary name. Should it stay, the next write of the key or the
    // next start removes it: the write has happened either way.
    files_.remove(temp);
    if (durable) {
        if (auto error = files_.syncFolder(folder_); !error.empty()) {
            // The replace has happened, but whether it lasts is unknown: let the next read ask the file.
            if (cached != cache_.end()) cache_.erase(cached);
            throw WriteFailed(key, error);
        }
    }
    if (cached != cache_.end()) {
        cached->second = std::string(text);
    } else {
        cache_.emplace(std::string(key), std::string(text));
    }
}

std::string FileSaveStore::writeTemporary(const std::string& temp, std::string_view text, bool durable) {
    FileSystem::File file{};
    bool taken = false;
    auto error = files_.create(temp, file, taken);
    if (taken) {
        // A temporary file that a failed removal left, or anything else put under its name: it goes,
        // and the store makes its own, so that nothing planted there can take the text elsewhere.
        if (auto removal = files_.remove(temp); !removal.empty()) {
            return temp.substr(folder_.size()) + " is in the way: " + removal;
        }
        error = files_.create(temp, file, taken);
    }
    if (!error.empty()) return error;
    error = writeAll(file, text);
    if (error.empty() && durable) error = files_.sync(file);
    auto closing = files_.close(file);
    return error.empty() ? closing : error;
}

std::string FileSaveStore::writeAll(FileSystem::File file, std::string_view text) {
    while (!text.empty()) {
        size_t written = 0;
        if (auto error = files_.write(file, text, written); !error.empty()) return error;
        text.remove_prefix(written);  // a short write: the rest follows
    }
    return {};
}

void FileSaveStore::remove(std::string_view key) {
    if (!exists(key)) return;
    if (auto error = files_.remove(pathOf(key)); !error.empty()) {
        throw HandlerFailure("remove failed " + excerpt(key) + ": " + error);
    }
    cache_.insert_or_assign(std::string(key), std::nullopt);
}

}  // namespace carsim
