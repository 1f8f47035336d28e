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

std::string tooLarge() {
    return "larger than " + std::to_string(FileSaveStore::largestText) + " bytes";
}

}  // namespace

// "/", a name and ".txt", the name being one file name: then the key's file is in the folder itself,
// and is neither a folder's entry "." or ".." nor a temporary file. Its temporary name, the longer,
// must fit in the 255 bytes a file name may have, or the key could never be written.
bool FileSaveStore::isKey(std::string_view key) {
    if (key.size() <= 1 + keyEnding.size() || key.front() != '/' || !endsWith(key, keyEnding)) return false;
    if (key.size() - 1 + tempSuffix.size() > longestFileName) return false;
    const std::string_view name = key.substr(1, key.size() - 1 - keyEnding.size());
    return name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == name.npos;
}

FileSaveStore::FileSaveStore(FileSystem& files, std::string folder, RunKeyRule isRunKey)
    : files_(files), isRunKey_(isRunKey), folder_(std::move(folder)) {
    if (auto error = files_.makeFolders(folder_); !error.empty()) {
        throw std::runtime_error("cannot create the save folder " + folder_ + ": " + error);
    }
    removeLeftovers();
}

FileSaveStore::~FileSaveStore() {
    for (auto& [name, key] : keys_) releaseKeptFiles(key);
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

FileSaveStore::Key& FileSaveStore::entryOf(std::string_view key) {
    if (auto found = keys_.find(key); found != keys_.end()) return found->second;
    if (!isKey(key))
        throw HandlerFailure("bad key \"" + excerpt(key) + "\": not \"/\", a file name and \".txt\"");
    Key& entry = keys_[std::string(key)];
    entry.path = folder_ + std::string(key);
    entry.temp = entry.path + std::string(tempSuffix);
    return entry;
}

const FileSaveStore::Key& FileSaveStore::load(std::string_view name) {
    Key& key = entryOf(name);
    if (key.known) return key;
    std::string text;
    bool missing = false;
    auto error = files_.readFile(key.path, largestText, text, missing);
    // A missing key is remembered too: only this store could create its file.
    if (!missing) {
        if (!error.empty()) throw HandlerFailure("read failed " + excerpt(name) + ": " + error);
        key.text = std::move(text);
    }
    key.known = true;
    return key;
}

const std::string& FileSaveStore::read(std::string_view key) {
    const Key& entry = load(key);
    if (!entry.text) throw MissingKey(key);
    return *entry.text;
}

bool FileSaveStore::exists(std::string_view key) {
    return load(key).text.has_value();
}

void FileSaveStore::write(std::string_view name, std::string_view text) {
    Key& key = entryOf(name);
    // The file already holds this text: nothing to do, and so nothing that a full disk could stop.
    if (key.known && key.text == text) return;
    // No later start could read it back.
    if (text.size() > largestText) throw WriteFailed(name, tooLarge());
    // Run keys are rewritten every frame; surviving a kill is enough for them, a power cut is not
    // worth a sync per frame.
    const bool durable = !isRunKey_(name);
    if (auto error = durable ? writeDurable(key, text) : writeRunKey(key, text); !error.empty())
        throw WriteFailed(name, error);
    key.known = true;
    if (key.text) {
        key.text->assign(text);  // in the text's own buffer, which a running time never outgrows
    } else {
        key.text.emplace(text);
    }
}

std::string FileSaveStore::writeDurable(Key& key, std::string_view text) {
    FileSystem::File file{};
    auto error = createTemporary(key, file);
    if (error.empty()) {
        error = writeAll(file, text);
        if (error.empty()) error = files_.sync(file);
        auto closing = files_.close(file);
        if (error.empty()) error = closing;
    }
    bool exchanged = false;
    if (error.empty()) error = files_.replace(key.temp, key.path, exchanged);
    // On failure the key's file is untouched; the temporary file goes, as far as the disk lets it.
    if (!error.empty()) {
        files_.remove(key.temp);
        return error;
    }
    // The old text, now under the temporary name. Should it stay, the next write of the key or the
    // next start removes it: the write has happened either way.
    if (exchanged) files_.remove(key.temp);
    if (error = files_.syncFolder(folder_); !error.empty()) {
        // The replace has happened, but whether it lasts is unknown: let the next read ask the file.
        key.known = false;
        key.text.reset();
    }
    return error;
}

// The first write makes a new file, as a durable key's does, and keeps it open; from the second on,
// the key's old file comes back under the temporary name after each exchange, and is the next
// write's file: rewritten in place, since nothing reads it under that name, and put in the key's
// place whole. No file is made, closed or removed while a run goes on.
std::string FileSaveStore::writeRunKey(Key& key, std::string_view text) {
    FileSystem::File file{};
    std::string error;
    bool open = false;
    if (key.spare) {
        file = *key.spare;
        open = true;
        error = writeAll(file, text);
        if (error.empty() && key.spareSize > text.size()) error = files_.truncate(file, text.size());
    } else {
        error = createTemporary(key, file);
        open = error.empty();
        if (open) error = writeAll(file, text);
    }
    bool exchanged = false;
    if (error.empty()) error = files_.replace(key.temp, key.path, exchanged);
    if (!error.empty()) {
        // The key's file is untouched; the file being written goes, as far as the disk lets it.
        if (open) files_.close(file);
        files_.remove(key.temp);
        key.spare.reset();
        return error;
    }
    if (exchanged && !key.atKey) files_.remove(key.temp);   // the old file is not this store's
    if (!exchanged && key.atKey) files_.close(*key.atKey);  // a plain rename took the old file away
    key.spare = exchanged ? key.atKey : std::nullopt;
    key.spareSize = key.spare ? key.text->size() : 0;
    key.atKey = file;
    return {};
}

std::string FileSaveStore::createTemporary(const Key& key, FileSystem::File& file) {
    bool taken = false;
    auto error = files_.create(key.temp, file, taken);
    if (!taken) return error;
    // A temporary file that a failed removal left, or anything else put under its name: it goes,
    // and the store makes its own, so that nothing planted there can take the text elsewhere.
    if (auto removal = files_.remove(key.temp); !removal.empty()) {
        return key.temp.substr(folder_.size()) + " is in the way: " + removal;
    }
    return files_.create(key.temp, file, taken);
}

std::string FileSaveStore::writeAll(FileSystem::File file, std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        size_t written = 0;
        if (auto error = files_.write(file, offset, text.substr(offset), written); !error.empty())
            return error;
        offset += written;  // a short write: the rest follows
    }
    return {};
}

void FileSaveStore::releaseKeptFiles(Key& key) {
    if (key.atKey) files_.close(*std::exchange(key.atKey, std::nullopt));
    if (key.spare) {
        files_.close(*std::exchange(key.spare, std::nullopt));
        files_.remove(key.temp);
    }
}

void FileSaveStore::remove(std::string_view name) {
    if (!exists(name)) return;
    Key& key = entryOf(name);
    releaseKeptFiles(key);
    if (auto error = files_.remove(key.path); !error.empty()) {
        throw HandlerFailure("remove failed " + excerpt(name) + ": " + error);
    }
    key.text.reset();
}

}  // namespace carsim
