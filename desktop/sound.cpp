#include "desktop/sound.h"

#include <algorithm>
#include <span>
#include <string>

namespace carsim {

Sound::Sound(Engine& engine) : engine_(engine), cars_(engine.sampleRate()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine_.log(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = engine_.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(channels_);
    wanted.samples = 1024;  // about 21 ms a block at 48 000 Hz
    wanted.callback = &Sound::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to what the device takes, so the handlers always see this format.
    // The device opens paused and starts after the first frame (followPause), so no block is made
    // while the program still opens its first scene outside any frame.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) engine_.log(std::string("no sound: ") + SDL_GetError());
}

Sound::~Sound() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void Sound::followPause() {
    const bool play = !engine_.audioPaused();
    if (!device_ || play == playing_) return;
    playing_ = play;
    SDL_PauseAudioDevice(device_, play ? 0 : 1);
}

void Sound::fill(void* sound, Uint8* stream, int bytes) {
    auto& self = *static_cast<Sound*>(sound);
    std::span<float> block(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
    std::fill(block.begin(), block.end(), 0.0f);
    self.engine_.mixAudio(block, self.channels_);
    self.cars_.mix(block, self.channels_);
}

}  // namespace carsim
