/*
 * Checks how held keys become steering, throttle and brake. The steering ramps are measured by
 * feeding a KeySteering 60 Hz frames while the car state stays fixed, so the speed that sets the
 * lock cannot drift. A KeySteering keeps its wheel position between calls, so successive holds in
 * one test continue from where the last one ended.
 */
#include "engine/key_driving.h"

#include <gtest/gtest.h>

namespace carsim {
namespace {

CarState carAt(float speed) {
    CarState car;
    car.forwardSpeed = speed;
    car.wheelbase = 3.2f;
    return car;
}

// Steps `seconds` of 60 Hz frames with `keys` held; returns the last input.
DriveInput hold(KeySteering& steering, const DriveKeys& keys, const CarState& car, float seconds) {
    DriveInput input;
    // Adding 0.5 rounds to the nearest frame: 0.15 s is 9 frames even if the float product falls
    // just below 9.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
        input = steering.next(keys, car, 1.0f / 60);
    return input;
}

TEST(KeySteering, TheWheelTurnsToFullLockInAboutAThirdOfASecondAndBack) {
    KeySteering steering;
    const CarState car = carAt(0);
    const DriveKeys right{.right = true};
    // 9 frames reach half lock, so 18 frames, or 0.3 s, reach full lock.
    EXPECT_NEAR(hold(steering, right, car, 0.15f).steer, 0.5f, 0.01f);  // half way, not all at once
    EXPECT_NEAR(hold(steering, right, car, 0.15f).steer, 1.0f, 1e-5f);
    EXPECT_GT(hold(steering, {}, car, 0.1f).steer, 0.4f);  // let go: it comes back, not snaps back
    EXPECT_EQ(hold(steering, {}, car, 0.2f).steer, 0.0f);
    EXPECT_NEAR(hold(steering, {.left = true}, car, 0.3f).steer, -1.0f, 1e-5f);
    // Both keys cancel: the wheel, at -1 from the line before, returns to the middle.
    EXPECT_EQ(hold(steering, {.left = true, .right = true}, car, 0.3f).steer, 0.0f);
}

TEST(KeySteering, TheLockNarrowsWithSpeed) {
    const float slow = KeySteering::lock(carAt(5)), middle = KeySteering::lock(carAt(15)),
                fast = KeySteering::lock(carAt(30));
    EXPECT_EQ(KeySteering::lock(carAt(0)), 1.0f);
    EXPECT_GT(slow, middle);
    EXPECT_GT(middle, fast);
    EXPECT_GT(fast, 0.05f);  // still a lock that bends the line at top speed
    KeySteering steering;
    EXPECT_NEAR(hold(steering, {.right = true}, carAt(30), 0.5f).steer, fast, 1e-5f);
}

TEST(KeySteering, BackBrakesWhileRollingForwardAndReversesFromAStop) {
    struct Case {
        DriveKeys keys;
        float speed, throttle, brake;
    };
    // At -5 the forward key brakes, the mirror of back at 10.
    for (const Case& c :
         {Case{{.forward = true}, 10, 1, 0}, Case{{.back = true}, 10, 0, 1}, Case{{.back = true}, 0, -1, 0},
          Case{{.forward = true}, -5, 0, 1}, Case{{.forward = true, .brake = true}, 10, 1, 1}}) {
        KeySteering steering;
        const DriveInput input = steering.next(c.keys, carAt(c.speed), 1.0f / 60);
        EXPECT_EQ(input.throttle, c.throttle) << c.speed;
        EXPECT_EQ(input.brake, c.brake) << c.speed;
    }
}

}  // namespace
}  // namespace carsim
