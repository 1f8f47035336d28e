#pragma once
// Motion behaviours that scene authors put on objects: spinners, movers and the low-gravity trigger.
// None of them reads the save store or talks to another component.
#include <array>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// The spinners turn their object about its own vertical axis; one class, a row per spinner.
struct SpinnerRow {
    std::string_view className;
    float degreesPerSecond;
};

inline constexpr std::array<SpinnerRow, 5> kSpinnerRows = {{
    {"rotation", 5},
    {"rotation1", 1.0f},
    {"rotation2", 0.5f},
    {"rotationofmission8", 5},
    {"rotationofmission82", -15},  // the other way round
}};

class Spinner final : public Component {
public:
    explicit Spinner(const SpinnerRow& row) : row_(row) {}
    void onTick() override { self().rotate({0, row_.degreesPerSecond * time().frameDelta(), 0}); }

private:
    const SpinnerRow& row_;
};

// MoveObject: lifted to (1, 100, 0), then drifts one unit a second along +x for good.
class Drifter final : public Component {
public:
    void onBegin() override;
    void onTick() override;
};

// LerpExample: shuttles between two points, reaching each end exactly.
class Shuttle final : public Component {
public:
    static void describe(Schema<Shuttle>& s) {
        s.field("pointA", &Shuttle::from_);
        s.field("pointB", &Shuttle::to_);
        s.field("speed", &Shuttle::legsPerSecond_);
        s.field("t", &Shuttle::progress_);
    }
    void onTick() override;

private:
    Vec3 from_{-2, 0, 0};
    Vec3 to_{2, 0, 0};
    float legsPerSecond_ = 1;
    float progress_ = 0;
};

// yeboxesade: a box moving back and forth, turning from where it stood the frame before a leg ends.
class MovingBox final : public Component {
public:
    static void describe(Schema<MovingBox>& s) {
        s.field("targetPos1", &MovingBox::end1_);
        s.field("targetPos2", &MovingBox::end2_);
        s.field("moveTime", &MovingBox::secondsPerLeg_);
        s.field("curMoveProportion", &MovingBox::progress_);
        s.field("targetPos", &MovingBox::target_);
        s.field("prevPos", &MovingBox::legStart_);
    }
    void onBegin() override;
    void onTick() override;

private:
    Vec3 end1_, end2_;
    float secondsPerLeg_ = 0;
    float progress_ = 0;
    Vec3 target_;
    Vec3 legStart_;
};

// triggermycaranim: whatever enters swaps the player's car for its animated copy under low gravity,
// which lasts across scenes until something sets gravity again.
class LowGravityTrigger final : public Component {
public:
    static void describe(Schema<LowGravityTrigger>& s) {
        s.field("Mycardef", &LowGravityTrigger::car_);
        s.field("Mycaranim", &LowGravityTrigger::animatedCar_);
        s.field("Maincamera", &LowGravityTrigger::camera_);
    }
    void onZoneEnter(const SceneObject& other) override;

private:
    SceneObject car_;
    SceneObject animatedCar_;
    SceneObject camera_;
};

}  // namespace carsim
