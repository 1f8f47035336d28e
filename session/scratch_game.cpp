/*
 * Runs the game on a throwaway pair of folders and walks it through its first-run menus. The
 * folders are the first member and the program the last, so the folders exist before the program
 * opens them and are removed after it is gone. runUntilScene and press are the steps from which
 * setUpAsReturningPlayer is built; a step that cannot be done throws std::runtime_error.
 */
#include "session/scratch_game.h"

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "catalogue/scene_names.h"

namespace carsim {

std::filesystem::path makeScratchFolder(const char* purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("carsim-") + purpose + "-XXXXXX")).string();
    // mkdtemp fills in the six X in place, so afterwards the pattern is the name of the folder it
    // made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + pattern);
    return pattern;
}

// The second folder is only named here, not made; its name is built from the first, which is
// declared and so initialized before it.
ScratchData::ScratchData(const char* purpose)
    : folder(makeScratchFolder(purpose)), own(folder.string() + "-own") {}

ScratchData::~ScratchData() {
    // With an error code a failed removal is ignored and not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(own, ignored);
}

ScratchGame::ScratchGame(const Registry& registry, const std::filesystem::path& contentFolder,
                         const char* purpose)
    : data_(purpose),
      library_({contentFolder / "scenes"}),
      settings_(loadSettings(contentFolder)),
      program_({registry,
                library_,
                log_,
                files_,
                data_.folder,
                data_.own,
                settings_,
                {},
                readAdCatalogue(contentFolder)}) {}

bool ScratchGame::runUntilScene(std::string_view name, int most, float delta) {
    for (int frame = 0; engine().sceneName() != name; ++frame) {
        // The scene's name is tested before the count, so with `most` 600 a scene that the 600th
        // frame opens still counts.
        if (frame == most) return false;
        engine().runFrame(delta);
    }
    return true;
}

void ScratchGame::press(std::string_view path) {
    Node* button = engine().scene() ? engine().scene()->find(path) : nullptr;
    if (!button || !button->isActive())
        throw std::runtime_error("the first menu does not offer " + std::string(path));
    engine().click(*button);
    // A click only takes effect in a following frame's input step, so one frame runs before press
    // returns.
    engine().runFrame(1.0f / 60);
}

void ScratchGame::setUpAsReturningPlayer() {
    const auto first = settings_.find("firstScene");
    engine().openScene(first != settings_.end() ? first->second : std::string(scenes::loadingMenu));
    // The menu's buttons answer from the frame after the one that shows them.
    if (!runUntilScene(scenes::firstMenu, 600)) throw std::runtime_error("the first menu never opens");
    engine().runFrame(1.0f / 60);
    press("Privacy/Accept");
    if (!runUntilScene(scenes::firstMenu, 600)) throw std::runtime_error("the first menu never opens again");
    engine().runFrame(1.0f / 60);
    press("Menu/FirstRun/Start");
}

}  // namespace carsim
