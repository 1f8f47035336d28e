#pragma once
// The players' hands on their cars: the keyboard and game controllers, turned into the engine's drive
// input. Alone, a player drives with the arrows or W A S D (Space brakes); in the two-player city player
// 1 (the left half) has W A S D with Left Shift, player 2 (the right half) the arrows with Right Shift.
// The keys steer as engine/key_driving.h says (a wheel that turns at a person's pace, a lock that narrows
// with speed). A game controller drives the player of its number: right trigger forward, left trigger
// back, left stick to steer, A to brake.
#include <SDL.h>

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "engine/key_driving.h"
#include "engine/physics_world.h"

namespace carsim {

class DriveControls {
public:
    DriveControls() = default;
    ~DriveControls();
    DriveControls(const DriveControls&) = delete;
    DriveControls& operator=(const DriveControls&) = delete;

    // Keys pressed and let go, controllers plugged in and pulled out, the window losing the keyboard.
    void handle(const SDL_Event& event);
    // What `player` (0 or 1) asks of the car `car` in a frame of `gameTime` seconds, with `players`
    // driving; `touched` are keys held on the screen's touch controls.
    DriveInput input(size_t player, size_t players, const std::optional<CarState>& car, float gameTime,
                     const DriveKeys& touched = {});
    // A new scene: the wheels straight again.
    void centre();

private:
    struct Hands {  // each 0..1, steer −1..1
        float forward = 0, back = 0, steer = 0, brake = 0;
    };
    DriveKeys keys(size_t player, size_t players) const;
    Hands controller(size_t player, size_t players) const;

    std::set<SDL_Keycode> held_;
    std::array<KeySteering, kPlayers> steering_;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace carsim
