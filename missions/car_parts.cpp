#include "missions/car_parts.h"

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
    for (size_t i = 0; i < partFlags_.size(); ++i) partFlags_[i] = store().read(keys::mastered[i]);
    for (const FlagEffect& effect : kFlagEffects) {
        if (partFlags_[static_cast<size_t>(effect.flagKey - 1)] != effect.value) continue;
        for (const PartChange& change : effect.changes) parts_[change.part].setOn(change.on);
    }
}

}  // namespace carsim
