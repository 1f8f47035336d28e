#pragma once
#include "platform/registry.h"

namespace carsim {

// The components of the persistent state: GameData, the text of the app's own data folder.
void registerSaveGame(Registry& registry);

}  // namespace carsim
