#pragma once
// The first-run benchmark: while no graphics level is chosen ("/graphics.txt" holds "0") a gate shows
// the benchmark object, which runs for a few seconds of game time, shows the live and average frame
// rates and a countdown, then picks a graphics level from the average and stores it. One class for
// the two benchmark variants; their rows give the run's length and the bands.
#include <array>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/registry.h"

namespace carsim {

// graphicscheckstarting
class BenchmarkGate final : public Component {
public:
    static void describe(Schema<BenchmarkGate>& s) {
        s.field("graphics", &BenchmarkGate::graphicsLevel_);
        s.field("benchmarker", &BenchmarkGate::benchmark_);
    }
    void onBegin() override;

private:
    std::string graphicsLevel_;
    SceneObject benchmark_;
};

struct BenchmarkRow {
    std::string_view className;
    float runSeconds;
    float initialTimeLeft;  // what the component holds before its first run
    // An average above `top` picks level "4", above `second` "3", above `third` "2", else "1".
    float top, second, third;
};

inline constexpr std::array<BenchmarkRow, 2> kBenchmarkRows = {{
    {"FPSCOUNTER", 10, 10, 50, 30, 15},
    {"FPSCOUNTER1", 7, 5, 35, 25, 15},
}};

// The Persian names of levels "1" to "4", stored shaped and in visual order.
inline constexpr std::array<std::string_view, 4> kLevelNames = {
    "ﮏﯿﻓﺍﺮﮔ ﻞﻗﺍﺪﺣ",    // minimum graphics
    "ﯽﻟﻮﻤﻌﻣ ﮏﯿﻓﺍﺮﮔ",   // normal graphics
    "ﻻﺎﺑ ﮏﯿﻓﺍﺮﮔ",      // high graphics
    "!ﮏﯿﻓﺍﺮﮔ ﺮﺜﮐﺍﺪﺣ",  // maximum graphics!
};

// The live frame rate as the benchmark shows it: the nearest whole number, halves to the even one.
std::string liveRateText(float rate);

class Benchmark final : public Component {
public:
    explicit Benchmark(const BenchmarkRow& row) : row_(row), timeLeft_(row.initialTimeLeft) {}
    static void describe(Schema<Benchmark>& s);

    void onBegin() override;
    void onTick() override;
    // Starts a new run; what an earlier run found stays shown until this one ends.
    void checkgraphics();

private:
    void refreshLiveRate();
    void advanceRun();
    void chooseLevel();
    void showLevelName() const;

    const BenchmarkRow& row_;
    TextLabel levelName_;
    TextLabel countdown_;
    std::string graphicsLevel_;
    std::string benchmarkDone_;
    std::string reachedTop_ = "0";  // "1" once a run lands in the top band, for good
    bool running_ = false;
    float timeLeft_;
    float liveRate_ = 0;
    float untilLiveRefresh_ = 0.2f;
    float averageRate_ = 0;
    SceneObject resultPanel_;
    TextLabel averageText_;
    std::string recommendedLevel_;
    TextLabel liveRateText_;
};

}  // namespace carsim
