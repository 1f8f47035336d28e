#pragma once
// How the designer's tools reach a level: a scene of its own is opened; a game inside the city
// (missions 9 and 10, the city runs) has none, and is entered by the first menu's action of its name,
// which stores the game's mode code and opens the city, as the menu's button does.
#include <filesystem>
#include <string>

#include "session/scratch_game.h"

namespace carsim {

// Throws std::runtime_error, naming the scenes' folder, unless `level` names a scene of the content
// or a game of the city.
void requireLevel(const SceneLibrary& library, const std::filesystem::path& scenes, const std::string& level);

// Brings a returning player's game, standing in the first menu, to the level's first frame; throws
// std::runtime_error when the level is neither, or the city never opens.
void enterLevel(ScratchGame& game, const std::string& level);

}  // namespace carsim
