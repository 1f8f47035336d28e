#include "missions/progression.h"

#include <algorithm>

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void SaveWin::onBegin() {
    if (row_.setsResolution) globals().requestResolution({1280, 720}, true);
    // Lifts a pause left on when the mission ended. It sets the speed alone and leaves the physics step
    // as it is, so it is not time().resume().
    time().setSpeedFactor(1);
    if (row_.writesOnceAtBegin) {
        saveProgress();
        return;
    }
    modeCode_ = store().read(keys::modeCode);
}

// Once written, the mode code holds the mission's own number, never a stop code, so the keys are written
// again every frame of the win scene.
void SaveWin::onTick() {
    if (row_.writesOnceAtBegin) return;
    if (std::ranges::find(row_.stopCodes, modeCode_) != row_.stopCodes.end()) return;
    saveProgress();
}

void SaveWin::saveProgress() {
    modeCode_ = row_.missionNumber;
    store().write(keys::modeCode, modeCode_);
    storyProgress_ = row_.missionNumber;
    store().write(keys::storyProgress, storyProgress_);
}

}  // namespace carsim
