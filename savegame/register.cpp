/*
 * Adds the GameData component to the caller's registry under its class name.
 */
#include "savegame/register.h"

#include "savegame/game_data.h"

namespace carsim {

void registerSaveGame(Registry& registry) {
    registry.add<GameData>("GameData");
}

}  // namespace carsim
