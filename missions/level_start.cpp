#include "missions/level_start.h"

namespace carsim {

void RandomSpawn::onBegin() {
    const int chosen = random().range(0, static_cast<int>(spawnPoints_.size()));
    spawnPoints_[chosen].turnOn();
    for (int i = 0; i < static_cast<int>(spawnPoints_.size()); ++i)
        if (i != chosen) spawnPoints_[i].turnOff();
}

// The only zone of the game that asks who entered.
void Starter::onZoneEnter(const SceneObject& other) {
    if (other.tag() == "Player") objectToStart_.turnOn();
}

}  // namespace carsim
