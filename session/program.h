#pragma once
// One run of the game program on its two data folders: the save stores and the engine. A session
// script's `restart` ends one Program and starts another on the same folders and log.
#include <filesystem>
#include <functional>
#include <ostream>

#include "engine/engine.h"
#include "engine/file_save_store.h"
#include "engine/folder_lock.h"
#include "engine/settings_file.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace carsim {

struct ProgramSetup {
    const Registry& registry;
    const SceneLibrary& library;
    Log& log;
    FileSystem& files;
    std::filesystem::path dataFolder;
    std::filesystem::path ownFolder;
    Settings settings;
    std::function<void(const std::string&)> openLink;  // unset: links are only logged
    AdCatalogue adCatalogue = {};                      // what the ad network serves; none by default
};

class Program {
public:
    // Takes the data folder's lock first (engine/folder_lock.h): throws std::runtime_error, before
    // touching a key, when another copy of the game has the folder. Then finishes a first-run set-up
    // that was cut short (flow/first_run_gate.h).
    explicit Program(const ProgramSetup& setup);
    Engine& engine() { return engine_; }
    FileSaveStore& store() { return store_; }

private:
    FolderLock lock_;
    FileSaveStore store_;
    FileSaveStore own_;
    Engine engine_;
};

}  // namespace carsim
