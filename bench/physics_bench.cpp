// What the physics costs: loading a busy level (its colliders, ghosts and car built), and one frame
// that takes exactly one physics step while the car drives. The busy levels are the city's final
// scene, as the content has it, and a made one of 100 road solids, 100 spinning star zones and a car.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "app/game_registry.h"
#include "bench/bench_folder.h"
#include "engine/posix_file_system.h"
#include "session/program.h"

namespace carsim {
namespace {

constexpr float kStep = 0.02f;

// A ten-by-ten grid of 40 m road tiles, a star zone spinning above each and the car on the first.
std::string madeLevel() {
    std::string objects =
        R"({"name": "Car", "tag": "Player", "position": [0, 0.75, 0], "body": {"size": [2, 1.5, 4]}, "car": {}})";
    for (int i = 0; i < 100; ++i) {
        const std::string x = std::to_string((i % 10) * 40), z = std::to_string((i / 10) * 40);
        objects += R"(, {"name": "Road)" + std::to_string(i) + R"(", "position": [)" + x + ", -0.5, " + z +
                   R"(], "solid": {"size": [40, 1, 40]}})";
        objects += R"(, {"name": "Star)" + std::to_string(i) + R"(", "position": [)" + x + ", 1, " + z +
                   R"(], "trigger": {"size": [1.5, 1.5, 1.5]}, "motion": {"spin": [0, 90, 0]}})";
    }
    return R"({"objects": [)" + objects + "]}";
}

// N objects in one spot, each a zone and a body: every zone meets every body, N² pairs.
std::string crowd(int count) {
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "Crowd)" + std::to_string(i) +
                   R"(", "trigger": {"size": [1, 1, 1]}, "body": {"size": [1, 1, 1]}})";
    return R"({"objects": [)" + objects + "]}";
}

// A program on a fresh folder whose scenes are the made level and the game's content.
class Bench {
public:
    Bench() : folder_("physics-bench") {
        std::filesystem::create_directories(folder_.path() / "scenes");
        std::ofstream(folder_.path() / "scenes" / "made-level.json") << madeLevel();
        for (const int count : {250, 500, 1000})
            std::ofstream(folder_.path() / "scenes" / ("crowd-" + std::to_string(count) + ".json"))
                << crowd(count);
        registerGame(registry_);
    }
    Engine& engine() { return program_.engine(); }

private:
    BenchFolder folder_;
    Registry registry_;
    SceneLibrary library_{
        {folder_.path() / "scenes", std::filesystem::path(CARSIM_SOURCE_DIR) / "content/scenes"}};
    Log log_{100, false};
    PosixFileSystem disk_;
    Program program_{
        {registry_, library_, log_, disk_, folder_.path() / "data", folder_.path() / "own", {}, {}}};
};

void loadLevel(benchmark::State& state, const char* scene) {
    Bench bench;
    for (auto _ : state) bench.engine().openScene(scene);
}
BENCHMARK_CAPTURE(loadLevel, cityFinal, "city-final")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadLevel, madeLevel, "made-level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadLevel, loadingScreen, "loadingmenu")->Unit(benchmark::kMillisecond);

// A frame whose game time is one step, with the car (where there is one) at full throttle, turning;
// and for comparison the same frame with the physics stopped (a step of 0), which leaves the rest.
void frameOfOneStep(benchmark::State& state, const char* scene, float step) {
    Bench bench;
    bench.engine().openScene(scene);
    bench.engine().setDriveInput({1, 0, 0.2f});
    bench.engine().setPhysicsStep(step);
    bench.engine().runFrame(kStep);
    for (auto _ : state) bench.engine().runFrame(kStep);
}
BENCHMARK_CAPTURE(frameOfOneStep, cityFinal, "city-final", kStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frameOfOneStep, cityFinalWithoutPhysics, "city-final", 0.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frameOfOneStep, madeLevel, "made-level", kStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frameOfOneStep, madeLevelWithoutPhysics, "made-level", 0.0f)->Unit(benchmark::kMicrosecond);

// A crowd of zones and bodies in one spot: loading it, 30 frames of 1/60 s in which nothing moves (25
// steps), and leaving it. What stays in place costs a look per pair, not an exact test at every step.
void crowdInOneSpot(benchmark::State& state) {
    Bench bench;
    const std::string scene = "crowd-" + std::to_string(state.range(0));
    for (auto _ : state) {
        bench.engine().openScene(scene);
        for (int frame = 0; frame < 30; ++frame) bench.engine().runFrame(1.0f / 60.0f);
        bench.engine().openScene("loadingmenu");
    }
}
BENCHMARK(crowdInOneSpot)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace carsim
