// A frame of the real game, with the game's save store and, side by side in the same run, with the
// naive one (bench/naive_save_store.h): the main menu with every object on, so that every component
// of it runs, and "city-final" with story mission 9 running (its clock, record time, stars and the
// run key rewritten every frame). Each reports its heap allocations and log lines per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "bench/allocation_count.h"
#include "bench/content_game.h"
#include "catalogue/keys.h"

namespace carsim {
namespace {

// Mission 9's clock gives 75 seconds: the benchmark sets the scene up again after 40 seconds of
// measured frames, and fails should the run have ended in a batch.
constexpr long long kFramesPerRun = 2400;
// The frames after each set-up that are not measured, as in a scene that has been running for a
// while: the bounded log is full, the menu's ten-second graphics run is over, and every buffer has
// grown to its use.
constexpr int kSettlingFrames = 700;

void openMenuWithEverythingOn(ContentGame& game) {
    game.engine().openScene("firstmenu");
    game.frames(1);
    game.turnEverythingOn();
    game.frames(2);  // onBegin of what came on, and its first tick
    // A player who has saved a name on the results board: before that, the board's read of the name
    // fails every frame (a failure, its message and its log line each frame).
    game.engine().scene()->find("Menu/Results/Name")->input()->setText("Sara");
    game.press("Menu/Results/SaveName");
}

// The menu as a new player sees it after the first-run set-up: the results board, still without a
// saved name, fails its read every frame, as the game has it.
void openMenuOfANewPlayer(ContentGame& game) {
    game.engine().openScene("firstmenu");
}

// Story mission 9, as the menu's button leaves the keys after mission 8 was won.
void openMission9(ContentGame& game) {
    game.store().write(keys::storyProgress, "8");
    game.store().write(keys::modeCode, "8");
    game.engine().openScene("city-final");
    game.frames(2);  // the city's set-up turns the mission on, and what it turned on begins
}

void countPerFrame(benchmark::State& state, std::int64_t allocations, size_t lines, long long frames) {
    const auto perFrame = [frames](double total) {
        return benchmark::Counter(total / static_cast<double>(frames ? frames : 1));
    };
    state.counters["allocs/frame"] = perFrame(static_cast<double>(allocations));
    state.counters["log/frame"] = perFrame(static_cast<double>(lines));
}

void frameOf(benchmark::State& state, void (*open)(ContentGame&), StoreKind kind, const char* expectOn) {
    ContentGame game(kind);
    open(game);
    if (expectOn && !game.engine().scene()->find(expectOn)->isActive()) {
        state.SkipWithError("the scene is not set up");
        return;
    }
    game.frames(kSettlingFrames);
    std::int64_t allocations = 0;
    size_t lines = 0;
    long long frames = 0;
    while (state.KeepRunningBatch(kFramesPerRun)) {
        const std::int64_t allocationsBefore = allocationsSoFar();
        const size_t linesBefore = game.linesLogged();
        for (long long i = 0; i < kFramesPerRun; ++i) game.frames(1);
        allocations += allocationsSoFar() - allocationsBefore;
        lines += game.linesLogged() - linesBefore;
        frames += kFramesPerRun;
        if (expectOn && !game.engine().scene()->find(expectOn)->isActive()) {
            state.SkipWithError("the scene's set-up ended within a batch");
            break;
        }
        state.PauseTiming();
        open(game);
        game.frames(kSettlingFrames);
        state.ResumeTiming();
    }
    countPerFrame(state, allocations, lines, frames);
}

struct Setting {
    const char* name;
    void (*open)(ContentGame&);
    const char* expectOn;  // an object the set-up must have turned on, if any
};
const Setting settings[] = {
    {"menuEverythingOn", openMenuWithEverythingOn, nullptr},
    {"menuOfANewPlayer", openMenuOfANewPlayer, nullptr},
    {"cityFinalMission9", openMission9, "Mission9Stuff"},
};

// Each setting with each store, side by side: frameOf/SETTING/gameStore and frameOf/SETTING/naiveStore.
void registerFrames() {
    for (const Setting& setting : settings) {
        for (const auto& [store, kind] :
             {std::pair{"gameStore", StoreKind::game}, std::pair{"naiveStore", StoreKind::naive}}) {
            benchmark::RegisterBenchmark((std::string("frameOf/") + setting.name + "/" + store).c_str(),
                                         frameOf, setting.open, kind, setting.expectOn)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}
const int framesRegistered = (registerFrames(), 0);

}  // namespace
}  // namespace carsim
