#pragma once
// Two small level components: RANDOMSPAWN starts the car at one of four places, drawn anew every time
// the scene begins; starter turns an object on when the player's car enters its zone.
#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

inline constexpr std::array<std::string_view, 4> kSpawnPointFields = {"spawnpoint1", "spawnpoint2",
                                                                      "spawnpoint3", "spawnpoint4"};

class RandomSpawn final : public Component {
public:
    static void describe(Schema<RandomSpawn>& s) {
        for (size_t i = 0; i < kSpawnPointFields.size(); ++i)
            s.field(std::string(kSpawnPointFields[i]),
                    [i](RandomSpawn& c) -> SceneObject& { return c.spawnPoints_[i]; });
    }

    void onBegin() override;

private:
    std::array<SceneObject, kSpawnPointFields.size()> spawnPoints_;
};

class Starter final : public Component {
public:
    static void describe(Schema<Starter>& s) { s.field("start", &Starter::objectToStart_); }

    void onZoneEnter(const SceneObject& other) override;

private:
    SceneObject objectToStart_;
};

}  // namespace carsim
