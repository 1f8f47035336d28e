#pragma once
// The game in a scratch data folder, removed when it ends: what `shot`, `try` and `play --scene` run
// a level in, so that a designer's preview never touches the player's saved game.
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/posix_file_system.h"
#include "engine/scene_loader.h"
#include "session/program.h"

namespace carsim {

// A new empty folder under the system's temporary folder.
std::filesystem::path makeScratchFolder(const char* purpose);

// A data folder and its app's own folder beside it, both removed at the end, however it comes.
struct ScratchData {
    explicit ScratchData(const char* purpose);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    std::filesystem::path folder, own;
};

class ScratchGame {
public:
    ScratchGame(const Registry& registry, const std::filesystem::path& contentFolder, const char* purpose);
    Engine& engine() { return program_.engine(); }
    const SceneLibrary& library() const { return library_; }
    const Log& log() const { return log_; }
    const std::filesystem::path& dataFolder() const { return data_.folder; }

    // Brings the fresh folder to a returning player's: the privacy terms accepted and the first-run
    // set-up done, by pressing the menu's buttons as a player does; throws std::runtime_error when
    // the menu never offers them.
    void setUpAsReturningPlayer();
    // Runs frames of `delta` until the scene is `name`; false when `most` frames pass first.
    bool runUntilScene(std::string_view name, int most, float delta = 1.0f / 60);

private:
    void press(std::string_view button);

    ScratchData data_;
    SceneLibrary library_;
    Log log_{1000, false};
    PosixFileSystem files_;
    Settings settings_;
    Program program_;
};

}  // namespace carsim
