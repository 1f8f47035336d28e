#pragma once
// The game over its real content for the benchmarks: every subsystem registered, the content's
// scenes, and the engine on one of two save stores over a data folder on the repository's disk:
// the game's own (FileSaveStore), or the naive one that opens and closes a file on every call. The
// data folder is set up as the first run leaves it.
#include <filesystem>
#include <memory>
#include <string_view>

#include "bench/bench_folder.h"
#include "bench/naive_save_store.h"
#include "engine/posix_file_system.h"
#include "session/program.h"

namespace carsim {

enum class StoreKind { game, naive };

class ContentGame {
public:
    explicit ContentGame(StoreKind kind);

    Engine& engine() { return *engine_; }
    SaveStore& store() { return *store_; }
    Log& log() { return log_; }
    // Runs frames of the usual length.
    void frames(int count);
    // Clicks the button at `path` and runs the frame in which its actions run.
    void press(std::string_view path);
    // Every object of the open scene on, so that every component in it is active.
    void turnEverythingOn();
    // Every line logged so far, those the bounded log let go included.
    size_t linesLogged() const { return log_.dropped() + log_.lines().size(); }

    static std::filesystem::path contentFolder();

private:
    void setUpFirstRun();

    BenchFolder folder_{"content-bench"};
    PosixFileSystem disk_;
    Registry registry_;
    SceneLibrary library_{{contentFolder() / "scenes"}};
    Log log_{1000, false};
    std::unique_ptr<SaveStore> store_, ownStore_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace carsim
