#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "desktop/car_sounds.h"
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

// The fundamental pitch (Hz) of the last `count` frames of a two-channel 48 kHz capture: the shortest
// period whose self-likeness is nearly the best, between 25 and 400 Hz.
float pitchOf(const std::vector<float>& sound, size_t count) {
    const size_t frames = sound.size() / 2;
    std::vector<float> left;
    for (size_t f = frames - count; f < frames; ++f) left.push_back(sound[2 * f]);
    const auto likeness = [&](size_t lag) {
        double sum = 0, a = 0, b = 0;
        for (size_t i = 0; i + lag < left.size(); ++i) {
            sum += left[i] * left[i + lag];
            a += left[i] * left[i];
            b += left[i + lag] * left[i + lag];
        }
        return sum / std::sqrt(a * b + 1e-12);
    };
    double best = -1;
    for (size_t lag = 120; lag <= 1920; ++lag) best = std::max(best, likeness(lag));
    for (size_t lag = 120; lag <= 1920; ++lag)
        if (likeness(lag) >= 0.95 * best) return 48000.0f / static_cast<float>(lag);
    return 0;
}

// The engine note in the mix: captured from the sound device as the car speeds up in first gear, its
// pitch (measured from the samples) rises with the revs, as the revs at each speed ask.
TEST(DesktopSound, TheEngineNotesPitchRisesWithTheRevs) {
    const DiskSound disk("engine-sound.raw");
    DesktopSession session("road");
    session.world().addScene("road", R"({"objects": [
        {"name": "Camera", "camera": {"main": true}},
        {"name": "Road", "position": [0, -0.5, 100], "solid": {"size": [40, 1, 240]}},
        {"name": "Car", "tag": "Player", "position": [0, 0.75, 0], "body": {"size": [2, 1.5, 4]}, "car": {}}]})");
    std::vector<std::pair<float, float>> heard;  // measured and wanted pitch
    const auto speedAbove = [](float speed) {
        return [speed](DesktopGame& game) {
            SDL_Delay(2);  // the device keeps a real pace
            return game.engine().playerCar()->forwardSpeed >= speed;
        };
    };
    const auto listen = [&](DesktopGame& game) {
        SDL_Delay(60);  // the blocks made since
        const float speed = game.engine().playerCar()->forwardSpeed;
        heard.emplace_back(pitchOf(played(disk.file), 2048), revsAt(speed).rpm / 30);
        ASSERT_EQ(revsAt(speed).gear, 1);
    };
    session.play({waitForSamples(disk.file, 8192), key(SDLK_UP, true), speedAbove(2.5f), check(listen),
                  speedAbove(6), check(listen), key(SDLK_UP, false)},
                 3000);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_GT(heard[1].first, heard[0].first * 1.4f) << "the note rises with the revs";
    for (const auto& [measured, wanted] : heard) EXPECT_NEAR(measured, wanted, wanted * 0.15f);
}

// Without a car the driving sounds add nothing at all: the game's own handlers' samples (the tick
// generator's) reach the device exactly as their formula makes them; a chime and a thump still sound.
TEST(CarSounds, AddNothingWithoutACarAndSoundForAStarOrAHit) {
    CarSounds sounds(48000);
    std::vector<float> block(2048), ticks(2048);
    for (size_t i = 0; i < ticks.size(); ++i) ticks[i] = std::sin(static_cast<float>(i) * 0.3f) * 0.5f;
    block = ticks;
    sounds.follow({});
    sounds.mix(block, 2);
    EXPECT_EQ(block, ticks);
    for (const auto sound : {&CarSounds::chime}) {
        (sounds.*sound)();
        sounds.mix(block, 2);
        EXPECT_NE(block, ticks);
    }
    sounds.thump(1);
    std::vector<float> silent(2048);
    sounds.mix(silent, 2);
    EXPECT_GT(*std::max_element(silent.begin(), silent.end()), 0.05f);
}

// The revs climb through each gear and fall at each change up: a five-speed box.
TEST(CarSounds, TheRevsFallAtEachChangeUp) {
    EXPECT_EQ(revsAt(0).gear, 1);
    EXPECT_NEAR(revsAt(0).rpm, 900, 1);
    float last = 0;
    int gear = 1, changes = 0;
    for (float speed = 0; speed < 44; speed += 0.5f) {
        const Revs revs = revsAt(speed);
        if (revs.gear != gear) {
            EXPECT_LT(revs.rpm, last - 2000) << "at " << speed << " m/s";
            ++changes;
            gear = revs.gear;
        } else {
            EXPECT_GE(revs.rpm, last);
        }
        EXPECT_LE(revs.rpm, 6500);
        last = revs.rpm;
    }
    EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace carsim
