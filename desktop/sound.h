#pragma once
// The game's sound: an SDL audio device at the engine's sample rate, whose callback, on SDL's audio
// thread, zeroes each block and hands it to the engine's audio handlers (Engine::mixAudio), which mix
// into it (the tick generator) and move the audio clock on. No block is made while a frame runs: the
// game holds the device's lock around each frame. The global audio pause stops the device, so the
// speakers fall silent and the audio clock stands still until the pause ends. The driving sounds
// (CarSounds) are mixed in after the handlers.
#include <SDL.h>

#include "desktop/car_sounds.h"
#include "engine/engine.h"

namespace carsim {

class Sound {
public:
    // Opens the default sound device; without one the game plays silent and logs why.
    explicit Sound(Engine& engine);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts or stops the device as the game's audio pause says, or stops it while the game is `held`
    // (an ad covers it); after each frame.
    void followPause(bool held);
    // The driving sounds: set them while a FrameLock is held.
    CarSounds& cars() { return cars_; }

    // Held around each frame of the engine.
    class FrameLock {
    public:
        explicit FrameLock(const Sound& sound) : device_(sound.device_) {
            if (device_) SDL_LockAudioDevice(device_);
        }
        ~FrameLock() {
            if (device_) SDL_UnlockAudioDevice(device_);
        }
        FrameLock(const FrameLock&) = delete;
        FrameLock& operator=(const FrameLock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

private:
    static void fill(void* sound, Uint8* stream, int bytes);

    Engine& engine_;
    CarSounds cars_;
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 2;
    bool playing_ = false;
};

}  // namespace carsim
