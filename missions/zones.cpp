#include "missions/zones.h"

namespace carsim {

void ZoneSwitch::onZoneEnter(const SceneObject&) {
    scenes().switchTo(row_.target);
}

void StartLine::onZoneEnter(const SceneObject&) {
    finishline.turnOn();
    startline.turnOff();
}

}  // namespace carsim
