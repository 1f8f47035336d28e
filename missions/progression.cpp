#include "missions/progression.h"

#include <algorithm>

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void SaveWin::onBegin() {
    if (row_.setsResolution) globals().requestResolution({1280, 720}, true);
    time().setSpeedFactor(1);  // lifts a pause left on when the mission ended
    if (row_.writesOnceAtBegin) {
        saveProgress();
        return;
    }
    stuff = store().read(keys::modeCode);
}

// Once written, `stuff` holds the mission's own number, never a stop code, so the keys are written
// again every frame of the win scene.
void SaveWin::onTick() {
    if (row_.writesOnceAtBegin) return;
    if (std::ranges::find(row_.stopCodes, stuff) != row_.stopCodes.end()) return;
    saveProgress();
}

void SaveWin::saveProgress() {
    stuff = row_.value;
    store().write(keys::modeCode, stuff);
    keepinmind = row_.value;
    store().write(keys::storyProgress, keepinmind);
}

}  // namespace carsim
