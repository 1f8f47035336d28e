// What the game costs outside its frames, on its real content: opening each scene of the content
// (file, checks, objects, onCreate), the program's start to its first frame, and one block of the audio
// thread through the menu's tick generator. Shaping a text is bench/shaper_bench.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "app/game_registry.h"
#include "bench/allocation_count.h"
#include "bench/content_game.h"
#include "catalogue/keys.h"
#include "engine/file_save_store.h"

namespace carsim {
namespace {

void openScene(benchmark::State& state, const std::string& name) {
    ContentGame game(StoreKind::game);
    for (auto _ : state) game.engine().openScene(name);
}

// One benchmark per scene of the content, by name.
void registerSceneOpenings() {
    const SceneLibrary library({ContentGame::contentFolder() / "scenes"});
    for (const std::string& name : library.names()) {
        benchmark::RegisterBenchmark(("openScene/" + name).c_str(), openScene, name)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.05);
    }
}
const int sceneOpeningsRegistered = (registerSceneOpenings(), 0);

// The program's start as `carsim play` makes it, on a data folder that the first run has set up:
// every class registered, the settings read, both stores started, the first scene opened and its
// first frame run.
void startToFirstFrame(benchmark::State& state) {
    BenchFolder folder("start-bench");
    const auto data = folder.path() / "data", own = folder.path() / "data-own";
    const SceneLibrary library({ContentGame::contentFolder() / "scenes"});
    PosixFileSystem disk;
    Log log(1000, false);
    {
        Registry registry;
        registerGame(registry);
        Program first({registry, library, log, disk, data, own, {}, {}});
        first.store().write(keys::privacyAccepted, "1");
    }
    for (auto _ : state) {
        Registry registry;
        registerGame(registry);
        Settings settings = loadSettings(ContentGame::contentFolder());
        Program program({registry, library, log, disk, data, own, settings, {}});
        program.engine().openScene(settings.at("firstScene"));
        program.engine().runFrame(1.0f / 60.0f);
    }
}
BENCHMARK(startToFirstFrame)->Unit(benchmark::kMillisecond);

// The same as a process: `carsim run` of a script that opens the first scene and runs one frame, from
// the start of the process to its end (so its exit too), on a fresh data folder each time.
void startToFirstFrameOfTheProgram(benchmark::State& state) {
    BenchFolder folder("start-bench");
    const std::string script = (folder.path() / "first-frame.script").string();
    std::ofstream(script) << "scene loadingmenu\nframes 1\n";
    const std::string data = (folder.path() / "data").string();
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::remove_all(data + "-own");
        const std::string command =
            std::string(CARSIM_PROGRAM) + " run " + script + " --data " + data + " > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}
BENCHMARK(startToFirstFrameOfTheProgram)->Unit(benchmark::kMillisecond);

// A 512-frame stereo block as a sound device asks for it, run through every component of the menu: the
// tick generator mixes its click, the others have nothing to add. Block after block, so that the
// figure averages over whole ticks (one every 40 blocks at the menu's 140 beats a minute, the click
// sounding for about 20 of them); the blocks that carry the click are also timed on their own.
void tickBlock(benchmark::State& state) {
    ContentGame game(StoreKind::game);
    game.engine().openScene("firstmenu");
    game.frames(1);  // onBegin: the generator starts
    std::vector<float> block(512 * 2);
    const std::int64_t allocationsBefore = allocationsSoFar();
    double soundingSeconds = 0;
    long long soundingBlocks = 0;
    for (auto _ : state) {
        std::fill(block.begin(), block.end(), 0.0f);
        const auto start = std::chrono::steady_clock::now();
        game.engine().mixAudio(block, 2);
        const auto end = std::chrono::steady_clock::now();
        if (std::any_of(block.begin(), block.end(), [](float x) { return x != 0; })) {
            soundingSeconds += std::chrono::duration<double>(end - start).count();
            ++soundingBlocks;
        }
    }
    state.counters["allocs/block"] = benchmark::Counter(
        static_cast<double>(allocationsSoFar() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["soundingBlock_us"] =
        soundingBlocks ? soundingSeconds * 1e6 / static_cast<double>(soundingBlocks) : 0;
}
BENCHMARK(tickBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carsim
