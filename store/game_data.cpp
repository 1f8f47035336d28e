/*
 * Writes one fixed text to the component's own store and reads it back through the same key.
 */
#include "store/game_data.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void GameData::onBegin() {
    globals().requestResolution({1280, 720}, true);
    time().setSpeedFactor(1);
}

void GameData::writeStuffToFile() {
    // The member is replaced first, so a value the scene gave it is never what gets written.
    stuff = "stuff";
    ownStore().write(keys::saveGame, stuff);
}

void GameData::readStufFromFile() {
    stuff = ownStore().read(keys::saveGame);
    log(stuff);
}

}  // namespace carsim
