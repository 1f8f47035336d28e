#pragma once
// Two small level components: RANDOMSPAWN starts the car at one of four places, drawn anew every time
// the scene begins; starter turns an object on when the player's car enters its zone.
#include <array>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class RandomSpawn final : public Component {
public:
    static void describe(Schema<RandomSpawn>& s) {
        s.field("spawnpoint1", [](RandomSpawn& c) -> SceneObject& { return c.spawnpoints_[0]; });
        s.field("spawnpoint2", [](RandomSpawn& c) -> SceneObject& { return c.spawnpoints_[1]; });
        s.field("spawnpoint3", [](RandomSpawn& c) -> SceneObject& { return c.spawnpoints_[2]; });
        s.field("spawnpoint4", [](RandomSpawn& c) -> SceneObject& { return c.spawnpoints_[3]; });
    }

    void onBegin() override;

private:
    std::array<SceneObject, 4> spawnpoints_;
};

class Starter final : public Component {
public:
    static void describe(Schema<Starter>& s) { s.field("start", &Starter::start); }

    void onZoneEnter(const SceneObject& other) override;

private:
    SceneObject start;
};

}  // namespace carsim
