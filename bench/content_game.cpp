/*
 * Prepares the real game for benchmarks. The constructor plays the first run through a short-lived
 * Program, then opens the chosen kind of store on the folders that run wrote and builds the engine
 * over it. Callers open a scene through engine() before press() or turnEverythingOn(), which
 * dereference scene().
 */
#include "bench/content_game.h"
#include "app/game_registry.h"

#include "catalogue/keys.h"
#include "engine/file_save_store.h"

namespace carsim {
namespace {

constexpr float kDelta = 1.0f / 60.0f;

void turnOn(Node& node) {
    node.setOn(true);
    for (const auto& child : node.children()) turnOn(*child);
}

}  // namespace

std::filesystem::path ContentGame::contentFolder() {
    return std::filesystem::path(CARSIM_SOURCE_DIR) / "content";
}

ContentGame::ContentGame(StoreKind kind) {
    registerGame(registry_);
    // Needs the registry filled. Its Program is gone before the stores below open the same
    // folders.
    setUpFirstRun();
    // The "-own" suffix must match the "data-own" folder in setUpFirstRun().
    const std::string data = (folder_.path() / "data").string(), own = data + "-own";
    if (kind == StoreKind::game) {
        store_ = std::make_unique<FileSaveStore>(disk_, data, keys::isRunKey);
        ownStore_ = std::make_unique<FileSaveStore>(disk_, own, keys::isRunKey);
    } else {
        store_ = std::make_unique<NaiveSaveStore>(data);
        ownStore_ = std::make_unique<NaiveSaveStore>(own);
    }
    engine_ = std::make_unique<Engine>(
        EngineParts{registry_, library_, log_, *store_, *ownStore_, loadSettings(contentFolder()), {}});
}

// The privacy accepted and the first-run set-up done, by the game's own store, as the game leaves them.
void ContentGame::setUpFirstRun() {
    Program program({registry_,
                     library_,
                     log_,
                     disk_,
                     folder_.path() / "data",
                     folder_.path() / "data-own",
                     loadSettings(contentFolder()),
                     {}});
    program.store().write(keys::privacyAccepted, "1");
    program.engine().openScene("firstmenu");
    program.engine().runFrame(kDelta);
    program.engine().click(*program.engine().scene()->find("Menu/FirstRun/Start"));
    // The click's actions run in this frame, before the Program ends.
    program.engine().runFrame(kDelta);
}

void ContentGame::frames(int count) {
    for (int i = 0; i < count; ++i) engine_->runFrame(kDelta);
}

void ContentGame::press(std::string_view path) {
    // The path must exist in the open scene, since find()'s result is dereferenced.
    engine_->click(*engine_->scene()->find(path));
    frames(1);
}

void ContentGame::turnEverythingOn() {
    turnOn(engine_->scene()->root);
}

}  // namespace carsim
