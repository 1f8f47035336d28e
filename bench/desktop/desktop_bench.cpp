// Frames of the busiest levels in the window at 1280 × 720, under the renderer that SDL's OpenGL ES
// context gives (Mesa's software renderer where there is no graphics card), and the engine's own part
// of a frame (game logic and physics) in the same level without a window. The autopilot drives the
// player's car along the level's course, so the physics and the picture move as in play. Needs a
// display of at least 1280 × 720 (docs/desktop.md, "Benchmark"):
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/carsim_desktop_bench
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>

#include <fstream>
#include <optional>

#include "app/game_registry.h"
#include "bench/bench_folder.h"
#include "catalogue/keys.h"
#include "desktop/desktop_game.h"
#include "engine/posix_file_system.h"
#include "graphics/settings.h"
#include "session/autopilot.h"
#include "session/program.h"

namespace carsim {
namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr Resolution kWindow{1280, 720};

// The picture a driving scene asks for at the highest graphics level on a screen of the window's size
// (the window takes that size, as the game's does unless it fills the screen): what the game draws at
// its own best level, beside the window drawn pixel for pixel.
constexpr Resolution highestLevelPicture() {
    const Fraction share = kGraphicsRows[1].shares[3];
    return {kWindow.width * share.numerator / share.denominator,
            kWindow.height * share.numerator / share.denominator};
}
constexpr Resolution kHighestLevel = highestLevelPicture();
static_assert(kGraphicsRows[1].drivingScene);

struct Level {
    const char* scene;
    const char* modeCode;  // which of the city's games is set up
};
// Mission 10 in the city draws the most boxes (about 270); mission 8 is the busiest level of its own;
// the two-player city draws its scene twice.
constexpr Level kCityMission10{"city-final", "9"}, kMission8{"mission8", "8"},
    kTwoPlayers{"city-final", "33"};

// The game on a fresh install, past its first-run set-up, in `level`.
class Session {
public:
    Session(const Level& level, Resolution picture)
        : content_(std::filesystem::path(CARSIM_SOURCE_DIR) / "content"),
          library_({content_ / "scenes"}),
          log_(1000, false),
          program_({registry(),
                    library_,
                    log_,
                    files_,
                    folder_.path() / "data",
                    folder_.path() / "own",
                    loadSettings(content_),
                    {},
                    readAdCatalogue(content_)}) {
        Engine& engine = program_.engine();
        engine.openScene("firstmenu");
        engine.click(*engine.scene()->find("Menu/FirstRun/Start"));  // writes the starting keys
        engine.runFrame(kDelta);
        program_.store().write(keys::modeCode, level.modeCode);
        engine.openScene(level.scene);
        engine.runFrame(kDelta);  // the level's set-up, which requests its own resolution
        engine.requestResolution(picture, false);
    }
    Engine& engine() { return program_.engine(); }
    void steer() {
        engine().setDriveInput(
            autopilot_.decide(*engine().scene(), engine().playerCar()).value_or(DriveInput{}));
    }
    const std::filesystem::path& content() const { return content_; }

private:
    static const Registry& registry() {
        static const Registry game = [] {
            Registry r;
            registerGame(r);
            return r;
        }();
        return game;
    }

    BenchFolder folder_{"desktop-bench"};
    std::filesystem::path content_;
    SceneLibrary library_;
    Log log_;
    PosixFileSystem files_;
    Program program_;
    Autopilot autopilot_;
};

// CPU seconds the whole process has used, every thread (the renderer's among them) counted.
double processSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

double peakMegabytes() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_maxrss) / 1024;  // kilobytes on Linux
}

// The machine's load over the last minute: other programs share the cores.
double loadAverage() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

int coresAllowed() {
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

void windowFrames(benchmark::State& state, const Level& level, Resolution picture) {
    if (const auto noDisplay = startVideo()) {
        state.SkipWithError(("needs a display (run it under xvfb-run): " + *noDisplay).c_str());
        return;
    }
    {
        Session session(level, picture);
        DesktopOptions options;
        options.contentFolder = session.content();
        options.fixedDelta = kDelta;
        options.stayWindowed = true;
        DesktopGame game(session.engine(), options);
        game.playFrame();  // the window takes the picture's size
        const double cpuBefore = processSeconds();
        for (auto _ : state) {
            session.steer();
            game.playFrame();
        }
        const double cpuPerFrame = (processSeconds() - cpuBefore) / static_cast<double>(state.iterations());
        const Resolution window = game.window().drawableSize();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        // What a frame costs whoever else runs: the CPU time of every thread of the game (its logic,
        // the physics, the software renderer's own threads), and the frame rate those cores would give
        // if nothing else ran on them.
        state.counters["cpuMsPerFrame"] = cpuPerFrame * 1000;
        state.counters["fpsOnIdleCores"] = static_cast<double>(coresAllowed()) / cpuPerFrame;
        state.counters["cores"] = coresAllowed();
        state.counters["peakMB"] = peakMegabytes();
        state.counters["load"] = loadAverage();
        state.counters["width"] = window.width;
        state.counters["height"] = window.height;
        state.counters["pictureWidth"] = picture.width;
        state.counters["pictureHeight"] = picture.height;
    }
    SDL_Quit();
}

void engineFrames(benchmark::State& state, const Level& level) {
    Session session(level, kWindow);
    for (auto _ : state) {
        session.steer();
        session.engine().runFrame(kDelta);
    }
}

// Each runs 600 frames: ten seconds of driving, well before any course's goal. The frame rate counts
// frames a second of real time.
void windowArguments(benchmark::internal::Benchmark* b) {
    b->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
}
void engineArguments(benchmark::internal::Benchmark* b) {
    b->Iterations(600)->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(windowFrames, city_mission10, kCityMission10, kWindow)->Apply(windowArguments);
BENCHMARK_CAPTURE(windowFrames, mission8, kMission8, kWindow)->Apply(windowArguments);
BENCHMARK_CAPTURE(windowFrames, two_players, kTwoPlayers, kWindow)->Apply(windowArguments);
BENCHMARK_CAPTURE(windowFrames, city_mission10_highest_level, kCityMission10, kHighestLevel)
    ->Apply(windowArguments);
BENCHMARK_CAPTURE(windowFrames, mission8_highest_level, kMission8, kHighestLevel)->Apply(windowArguments);
BENCHMARK_CAPTURE(windowFrames, two_players_highest_level, kTwoPlayers, kHighestLevel)
    ->Apply(windowArguments);
BENCHMARK_CAPTURE(engineFrames, city_mission10, kCityMission10)->Apply(engineArguments);
BENCHMARK_CAPTURE(engineFrames, mission8, kMission8)->Apply(engineArguments);
BENCHMARK_CAPTURE(engineFrames, two_players, kTwoPlayers)->Apply(engineArguments);

}  // namespace
}  // namespace carsim
