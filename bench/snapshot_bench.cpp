// What the front end's snapshot of a frame costs on its own: the menu as a returning player sees it,
// and the largest driving scene, the city with story mission 9 running. Each reports the parts it
// holds and its heap allocations per snapshot, once its lists have grown to their use.
#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/content_game.h"
#include "catalogue/keys.h"
#include "engine/frame_snapshot.h"

namespace carsim {
namespace {

void snapshotOfScene(benchmark::State& state, const char* scene, const char* mode) {
    ContentGame game(StoreKind::game);
    if (mode) {
        game.store().write(keys::storyProgress, mode);
        game.store().write(keys::modeCode, mode);
    }
    game.engine().openScene(scene);
    game.frames(60);
    FrameSnapshot snapshot;
    takeSnapshot(game.engine(), false, snapshot);
    const std::int64_t before = allocationsSoFar();
    long long taken = 0;
    for (auto _ : state) {
        takeSnapshot(game.engine(), false, snapshot);
        benchmark::DoNotOptimize(snapshot.parts.data());
        ++taken;
    }
    state.counters["parts"] = static_cast<double>(snapshot.parts.size());
    state.counters["allocs/snapshot"] =
        static_cast<double>(allocationsSoFar() - before) / static_cast<double>(taken ? taken : 1);
}

BENCHMARK_CAPTURE(snapshotOfScene, menu, "firstmenu", nullptr)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(snapshotOfScene, cityFinalMission9, "city-final", "8")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carsim
