#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/desktop/desktop_session.h"

namespace carsim {
namespace {

// SDL's disk driver writes what the device plays to a file, at the pace of a real device.
std::vector<float> played(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

// For one test, SDL's sound goes to a file of build/tests/desktop-pictures; the tests after it keep the
// driver they were given.
struct DiskSound {
    explicit DiskSound(const char* name) : file(picturesFolder() / name) {
        std::filesystem::remove(file);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~DiskSound() { setenv("SDL_AUDIODRIVER", driver.c_str(), 1); }
    std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    std::filesystem::path file;
};

Step waitForSamples(const std::filesystem::path& file, size_t count) {
    return [file, count](DesktopGame&) {
        SDL_Delay(5);
        return played(file).size() >= count;
    };
}

// The audio handlers of the active components fill the sound device's blocks (two tones of 0.25 and
// 0.5 add up to 0.75 in both channels) and the audio clock follows what was played; the game's audio
// pause silences the device and stops the clock until it is lifted.
TEST(DesktopSound, TheHandlersFillTheDeviceAndTheAudioPauseHoldsIt) {
    const DiskSound disk("sound.raw");
    const auto& file = disk.file;
    DesktopSession session("tones");
    session.world().addScene("tones", R"({"objects": [
        {"name": "Low", "components": [{"class": "Tone", "Value": 0.25}]},
        {"name": "High", "components": [{"class": "Tone", "Value": 0.5}]}]})");
    double clock = 0;
    size_t paused = 0;
    const auto clockMoved = [&](DesktopGame& game) {
        SDL_Delay(5);
        return game.engine().time() > clock;
    };
    session.play({waitForSamples(file, 4096), check([&](DesktopGame& game) {
                      const auto sound = played(file);  // the newest frame's two channels
                      EXPECT_FLOAT_EQ(sound[sound.size() - 2], 0.75f);
                      EXPECT_FLOAT_EQ(sound.back(), 0.75f);
                      game.engine().setAudioPaused(true);
                  }),
                  waitFrames(2), check([&](DesktopGame& game) {
                      clock = game.engine().time();
                      paused = played(file).size() + 2048;  // a block under way may still land
                      SDL_Delay(150);                       // seven blocks' time
                  }),
                  check([&](DesktopGame& game) {
                      EXPECT_EQ(game.engine().time(), clock);
                      const auto sound = played(file);
                      ASSERT_GT(sound.size(), paused);
                      EXPECT_EQ(std::count(sound.begin() + static_cast<long>(paused), sound.end(), 0.0f),
                                static_cast<long>(sound.size() - paused));
                      game.engine().setAudioPaused(false);
                  }),
                  clockMoved, check([&](DesktopGame&) {
                      SDL_Delay(60);
                      EXPECT_FLOAT_EQ(played(file).back(), 0.75f);
                  })},
                 2000);
}

// The menu's tick generator (the game's "audiomanager") clicks into the real sound output: its ticks
// reach the device on SDL's audio thread, and their log lines reach the log.
TEST(DesktopSound, TheMenusTickGeneratorClicksIntoTheSoundDevice) {
    const DiskSound disk("menu-sound.raw");
    const auto& file = disk.file;
    DesktopSession session;
    session.play({waitForScene("firstmenu"), waitForSamples(file, 2 * 48000)}, 3000);  // a second of sound
    const auto sound = played(file);
    EXPECT_GT(*std::max_element(sound.begin(), sound.end()), 0.3f) << "no tick in the sound";
    EXPECT_TRUE(session.world().logged("Tick: 1/4"));
}

}  // namespace
}  // namespace carsim
