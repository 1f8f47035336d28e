#pragma once
// The save store kept in files: one small text file per save key in one folder, the key's text being
// the file's whole content. Reads are served from memory, since the store is the files' only writer;
// every write has reached the file when write() returns. docs/save-store.md gives the write protocol
// that keeps each file whole when the program dies at any moment.
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

    // Every call refuses a key that is not "/", a file name and ".txt" with a HandlerFailure
    // ("bad key ..."), so that no key names anything outside the folder.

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
    void removeLeftovers();
    // The key's file; throws HandlerFailure for a bad key.
    std::string pathOf(std::string_view key) const;
    // The key's text, or nothing when its file does not exist; read from the file the first time only.
    const std::optional<std::string>& load(std::string_view key);
    // Steps 1 to 3 of the write protocol: the text in a new temporary file; empty, or the error.
    std::string writeTemporary(const std::string& temp, std::string_view text, bool durable);
    std::string writeAll(FileSystem::File file, std::string_view text);

    FileSystem& files_;
    RunKeyRule isRunKey_;
    std::string folder_;
    std::map<std::string, std::optional<std::string>, std::less<>> cache_;
};

}  // namespace carsim
