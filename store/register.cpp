/*
 * Adds GameData to the given registry under the class name "GameData".
 */
#include "store/register.h"

#include "store/game_data.h"

namespace carsim {

void registerStore(Registry& registry) {
    registry.add<GameData>("GameData");
}

}  // namespace carsim
