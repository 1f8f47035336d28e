#include "missions/level_start.h"

namespace carsim {

void RandomSpawn::onBegin() {
    const int chosen = random().range(0, 4);
    spawnpoints_[chosen].turnOn();
    for (int i = 0; i < 4; ++i)
        if (i != chosen) spawnpoints_[i].turnOff();
}

// The only zone of the game that asks who entered.
void Starter::onZoneEnter(const SceneObject& other) {
    if (other.tag() == "Player") start.turnOn();
}

}  // namespace carsim
