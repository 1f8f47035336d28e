#pragma once
// The sounds of driving, made as they play: an engine note from the revs and the throttle (its pitch
// rises with the revs and falls at each change up a gear), tyres that squeal as they slide, a thump when
// the car hits something, and a chime for a star. Mixed into each block of the sound device on SDL's
// audio thread after the game's own audio handlers; set from the game's frames, under the device's lock.
#include <span>

namespace carsim {

// What the driving sounds follow, from the player's car in the last frame.
struct CarSoundState {
    bool driving = false;  // a player's car is in the scene
    float speed = 0;       // m/s
    float throttle = 0;    // 0 … 1
    float sliding = 0;     // 0 while the tyres grip, 1 sliding
};

// The engine's gear and revs at a speed: a five-speed box that changes up at 6500 rpm.
struct Revs {
    int gear = 1;
    float rpm = 0;
};
Revs revsAt(float speed);

class CarSounds {
public:
    explicit CarSounds(int sampleRate) : rate_(static_cast<float>(sampleRate)) {}

    void follow(const CarSoundState& state) { state_ = state; }
    void thump(float strength);  // 0 … 1
    void chime();

    // Adds the sounds into `block` (`channels` samples a frame); adds nothing at all while silent.
    void mix(std::span<float> block, int channels);
    // The note's pitch (Hz) that the engine's revs ask for now.
    float notePitch() const;

private:
    float rate_;
    CarSoundState state_;
    float pitch_ = 0, loudness_ = 0, squeal_ = 0;  // eased towards what the state asks
    double enginePhase_ = 0, squealPhase_ = 0, chimePhase_ = 0, thumpPhase_ = 0;
    float thump_ = 0, chime_ = 0;  // the loudness left of each, dying away
    unsigned noise_ = 1;           // the squeal's roughness
};

}  // namespace carsim
