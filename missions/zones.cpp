/*
 * Any body's entry switches to the row's scene or swaps the line objects.
 */
#include "missions/zones.h"

namespace carsim {

void ZoneSwitch::onZoneEnter(const SceneObject&) {
    scenes().switchTo(row_.target);
}

void StartLine::onZoneEnter(const SceneObject&) {
    finishLine_.turnOn();
    startLine_.turnOff();
}

}  // namespace carsim
