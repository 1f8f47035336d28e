#include "missions/car_parts.h"

#include "catalogue/keys.h"
#include "platform/save_store.h"

namespace carsim {

void CarParts::onBegin() {
    if (!row_.everyFrame) fitParts();
}

void CarParts::onTick() {
    if (row_.everyFrame) fitParts();
}

// Every flag is read before any part changes, so a missing key leaves the car as authored.
void CarParts::fitParts() {
    for (size_t i = 0; i < missionfull_.size(); ++i) missionfull_[i] = store().read(keys::mastered[i]);
    for (size_t i = 0; i < missionfull_.size(); ++i) {
        for (const FlagEffect& effect : kFlagEffects) {
            if (effect.flagKey != static_cast<int>(i + 1) || effect.value != missionfull_[i]) continue;
            for (size_t c = 0; c < effect.count; ++c)
                parts_[static_cast<size_t>(effect.changes[c].part)].setOn(effect.changes[c].on);
        }
    }
}

}  // namespace carsim
