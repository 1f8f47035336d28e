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

// A program on a fresh folder whose scenes are the made level and the game's content.
class Bench {
public:
    Bench() : folder_("physics-bench") {
        std::filesystem::create_directories(folder_.path() / "scenes");
        std::ofstream(folder_.path() / "scenes" / "made-level.json") << madeLevel();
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

}  // namespace
}  // namespace carsim
