#include "desktop/sound.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

namespace carsim {

namespace {

// Whether the machine has a sound card or a sound server to play through. Without either, the sound
// library would print its complaints on standard error at every start.
bool somethingToPlayThrough() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().starts_with("pcm")) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", error) ||
                       std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error));
}

}  // namespace

Sound::Sound(Engine& engine) : engine_(engine), cars_(engine.sampleRate()) {
    if (!std::getenv("SDL_AUDIODRIVER") && !SDL_GetHint(SDL_HINT_AUDIODRIVER) && !somethingToPlayThrough()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        engine_.log("no sound card: the game plays on a silent device");
    }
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

void Sound::followPause(bool held) {
    const bool play = !engine_.audioPaused() && !held;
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
