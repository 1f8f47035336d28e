#pragma once
// Two small level components: RANDOMSPAWN turns on one of four spawn points, drawn anew every time the
// scene begins (the scene makes each spawn point place the car where it stands when it comes on);
// starter turns an object on when the player's car enters its zone.
#include <array>

#include "catalogue/field_names.h"
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class RandomSpawn final : public Component {
public:
    static void describe(Schema<RandomSpawn>& s) {
        for (size_t i = 0; i < kSpawnPoints; ++i)
            s.field(numbered("spawnpoint", static_cast<int>(i + 1)),
                    [i](RandomSpawn& c) -> SceneObject& { return c.spawnPoints_[i]; });
    }

    void onBegin() override;
    // Where the car may start: a level's plan marks them.
    static constexpr size_t kSpawnPoints = 4;
    const std::array<SceneObject, kSpawnPoints>& spawnPoints() const { return spawnPoints_; }

private:
    std::array<SceneObject, kSpawnPoints> spawnPoints_;
};

class Starter final : public Component {
public:
    static void describe(Schema<Starter>& s) { s.field("start", &Starter::objectToStart_); }

    void onZoneEnter(const SceneObject& other) override;

private:
    SceneObject objectToStart_;
};

}  // namespace carsim
