/*
 * Checks a level's name, and brings a game to that level in one of two ways: a name in the scene
 * library is opened directly, while a name in the table of code actions is run as an action of the
 * current scene, after which frames are stepped until the city opens. The library is asked first,
 * so a scene wins over an action of the same name.
 */
#include "tools/level_entry.h"

#include <stdexcept>

#include "catalogue/scene_names.h"
#include "flow/menu_buttons.h"

namespace carsim {
namespace {

constexpr int kMostFrames = 1200;  // the menu, the city's loading screen and the city's set-up

const CodeAction* cityGame(std::string_view name) {
    for (const CodeAction& action : kCodeActions)
        if (action.name == name) return &action;
    return nullptr;
}

}  // namespace

void requireLevel(const SceneLibrary& library, const std::filesystem::path& scenes,
                  const std::string& level) {
    if (!library.find(level) && !cityGame(level))
        throw std::runtime_error("there is no scene \"" + level + "\" in " + scenes.string() +
                                 ", nor a game of the city of that name");
}

void enterLevel(ScratchGame& game, const std::string& level) {
    Engine& engine = game.engine();
    if (game.library().find(level)) return engine.openScene(level);
    if (!cityGame(level)) throw std::runtime_error("there is no scene or game of the city \"" + level + "\"");
    for (ComponentSlot* slot : engine.scene()->order) {
        if (!slot->node->isActive()) continue;
        for (const ActionInfo& action : slot->info->actions) {
            if (action.name != level) continue;
            engine.call(*slot, action);
            // The call alone does not finish the entry: the city must come up within kMostFrames
            // frames, or the level counts as failed.
            if (!game.runUntilScene(scenes::city, kMostFrames))
                throw std::runtime_error("the action " + level + " never opens the city");
            engine.runFrame(1.0f / 60);  // the city turns the game's objects on in its first frame
            return;
        }
    }
    throw std::runtime_error("the first menu has no action " + level + " that enters the city");
}

}  // namespace carsim
