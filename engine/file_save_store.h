#pragma once
// The save store kept in files: one small text file per save key in one folder, the key's text being
// the file's whole content. Reads are served from memory, since the store is the files' only writer;
// every write has reached the file when write() returns. docs/save-store.md gives the write protocol
// that keeps each file whole when the program dies at any moment.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/save_store.h"

namespace carsim {

// Which keys are run keys, rewritten every frame while a run goes on: they survive a kill of the
// program, but skip the syncs that make the other keys survive a power cut too. The game says which.
using RunKeyRule = bool (*)(std::string_view key);

class FileSaveStore final : public SaveStore {
public:
    // The most a key holds: a larger file is a read failure, never loaded, and a larger text is
    // never written.
    static constexpr size_t largestText = 1 << 20;

    // Creates the folder when it is missing and removes temporary files that a killed run left;
    // throws std::runtime_error when the folder cannot be made or listed.
    FileSaveStore(FileSystem& files, std::string folder, RunKeyRule isRunKey);
    // Releases the files kept open for the run keys, and removes their spares.
    ~FileSaveStore() override;
    FileSaveStore(const FileSaveStore&) = delete;
    FileSaveStore& operator=(const FileSaveStore&) = delete;

    // Every call refuses a key that is not "/", a file name and ".txt" with a HandlerFailure
    // ("bad key ..."), so that no key names anything outside the folder; so does a key whose
    // temporary file's name would be longer than a file name may be (a key of more than 252 bytes).
    static bool isKey(std::string_view key);
    static constexpr size_t longestFileName = 255;

    // The key's whole text, valid until the key's next write; throws MissingKey when the key's file
    // does not exist, HandlerFailure on any other read error.
    const std::string& read(std::string_view key) override;
    // Creates or replaces the key's file; throws WriteFailed when the text cannot be stored, and then
    // the file keeps its old text (unless only the final folder sync failed: see docs/save-store.md).
    // A write of the text the store already holds touches no file.
    void write(std::string_view key, std::string_view text) override;
    bool exists(std::string_view key) override;
    // Removes a key: for test fixtures only, the game itself never deletes a key.
    void remove(std::string_view key);

    const std::string& folder() const { return folder_; }

private:
    // What the store knows of one key, made at the key's first use so that no later call builds a path.
    struct Key {
        std::string path, temp;           // the key's file and its temporary file
        bool known = false;               // `text` is what the file holds: it has been read or written
        std::optional<std::string> text;  // none: there is no file
        // A run key's files, kept open from its second write on: the one at the key's name, which this
        // store wrote, and the spare at the temporary name, which holds the text before it and is the
        // next write's file (docs/save-store.md).
        std::optional<FileSystem::File> atKey, spare;
        size_t spareSize = 0;
    };

    void removeLeftovers();
    // The key's entry; throws HandlerFailure for a bad key.
    Key& entryOf(std::string_view key);
    // The key's entry, its text read from the file the first time only.
    const Key& load(std::string_view key);
    // The write protocol of each kind of key; empty, or the error.
    std::string writeDurable(Key& key, std::string_view text);
    std::string writeRunKey(Key& key, std::string_view text);
    // A new file at the key's temporary name, replacing whatever a failed removal left there.
    std::string createTemporary(const Key& key, FileSystem::File& file);
    std::string writeAll(FileSystem::File file, std::string_view text);
    void releaseKeptFiles(Key& key);

    FileSystem& files_;
    RunKeyRule isRunKey_;
    std::string folder_;
    // Looked up by a key's text as the game hands it over, many times a frame.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Key, KeyHash, std::equal_to<>> keys_;
};

}  // namespace carsim
