/*
 * Writes and reads share one key, with savedText_ holding the latest text.
 */
#include "savegame/game_data.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void GameData::onBegin() {
    globals().requestResolution({1280, 720}, true);
    time().setSpeedFactor(1);
}

void GameData::writeSavedText() {
    savedText_ = "stuff";
    ownStore().write(keys::saveGame, savedText_);
}

void GameData::logSavedText() {
    // A missing key throws here, leaving savedText_ unchanged and nothing logged.
    savedText_ = ownStore().read(keys::saveGame);
    log(savedText_);
}

}  // namespace carsim
