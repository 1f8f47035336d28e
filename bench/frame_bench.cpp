// What one frame costs when a scene's components poll the save store as the game's do: fifty
// components each read two keys and write one, every frame. The written keys are run keys (no sync)
// or durable ones (data and folder synced), with a text that changes every frame, as a running time
// does, or one that stays the same, which the store does not write again.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/bench_folder.h"
#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "engine/posix_file_system.h"
#include "numbers/number_text.h"
#include "session/program.h"

namespace carsim {
namespace {

constexpr int kComponents = 50;
constexpr int kWrittenKeys = 30;  // there are 30 run keys; writers share them in turn

// Reads ReadA and ReadB, then writes Write: with Changing, a number that changes every frame and
// differs between writers of one key, so that every write is a real one; else always "12".
class Mirror final : public Component {
public:
    static void describe(Schema<Mirror>& s) {
        s.field("ReadA", &Mirror::ReadA);
        s.field("ReadB", &Mirror::ReadB);
        s.field("Write", &Mirror::Write);
        s.field("Changing", &Mirror::Changing);
        s.field("Index", &Mirror::Index);
    }
    void onTick() override {
        benchmark::DoNotOptimize(store().read(ReadA).size() + store().read(ReadB).size());
        const float hundredths = static_cast<float>(time().frameCount() % 100000) * 0.01f;
        store().write(Write, Changing ? formatNumber(hundredths + static_cast<float>(Index)) : "12");
    }

private:
    std::string ReadA, ReadB, Write;
    bool Changing = false;
    int Index = 0;
};

std::string writtenKey(bool runKeys, int index) {
    const int n = index % kWrittenKeys;
    if (!runKeys) return "/framebench" + std::to_string(n) + ".txt";
    const auto& family = n < 10 ? keys::runTime : n < 20 ? keys::cityRunTime : keys::runStars;
    return std::string(family[static_cast<size_t>(n % 10)]);
}

std::string sceneText(bool runKeys, bool changing) {
    std::string components;
    for (int i = 0; i < kComponents; ++i) {
        components += std::string(i ? ", " : "") + R"({"class": "Mirror", "ReadA": ")" +
                      std::string(keys::modeCode) + R"(", "ReadB": ")" + std::string(keys::storyProgress) +
                      R"(", "Write": ")" + writtenKey(runKeys, i) + R"(", "Changing": )" +
                      (changing ? "true" : "false") + R"(, "Index": )" + std::to_string(i) + "}";
    }
    return R"({"objects": [{"name": "Logic", "components": [)" + components + "]}]}";
}

void frameOfPollingComponents(benchmark::State& state, bool runKeys, bool changing) {
    BenchFolder folder("frame-bench");
    std::filesystem::create_directories(folder.path() / "scenes");
    std::ofstream(folder.path() / "scenes" / "bench.json") << sceneText(runKeys, changing);
    Registry registry;
    registry.add<Mirror>("Mirror");
    const SceneLibrary library({folder.path() / "scenes"});
    Log log(100, false);
    PosixFileSystem disk;
    Program program(
        {registry, library, log, disk, folder.path() / "data", folder.path() / "own", Settings{}, {}});
    program.store().write(keys::modeCode, "3");
    program.store().write(keys::storyProgress, "3");
    Engine& engine = program.engine();
    engine.openScene("bench");
    engine.runFrame(1.0f / 60.0f);  // onBegin, and the first write of every key
    for (auto _ : state) engine.runFrame(1.0f / 60.0f);
    if (!log.lines().empty()) state.SkipWithError(log.lines().back().c_str());
}
BENCHMARK_CAPTURE(frameOfPollingComponents, runKeysChanging, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frameOfPollingComponents, runKeysSame, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frameOfPollingComponents, durableKeysChanging, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frameOfPollingComponents, durableKeysSame, false, false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carsim
