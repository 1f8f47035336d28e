#pragma once
// missilewarning: while a missile flies within `range` metres of the player's car, its warning blinks
// in the HUD with the distance in whole metres; otherwise the warning is off.
#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

class MissileWarning final : public Component {
public:
    static void describe(Schema<MissileWarning>& s) {
        s.field("missile", &MissileWarning::missile_);
        s.field("car", &MissileWarning::car_);
        s.field("warning", &MissileWarning::warning_);
        s.field("distance", &MissileWarning::distance_);
        s.field("range", &MissileWarning::range_);
    }
    void onTick() override;

private:
    SceneObject missile_;
    SceneObject car_;
    SceneObject warning_;
    TextLabel distance_;
    float range_ = 35;
    float shownFor_ = 0;  // seconds of game time since the missile came within range
};

}  // namespace carsim
