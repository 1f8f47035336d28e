/*
 * Times a run, then picks a graphics level from the average frame rate and stores it.
 * checkgraphics arms the run, each tick counts it down, and the tick that finds no time left shows
 * the result panel and writes the keys. The gate reads the level key only when it begins, so a
 * newly stored level affects the benchmark object the next time a gate begins.
 */
#include "graphics/benchmark.h"

#include <cmath>

#include "catalogue/keys.h"
#include "numbers/clock_text.h"
#include "numbers/number_text.h"
#include "platform/save_store.h"

namespace carsim {

std::string liveRateText(float rate) {
    // Both 59.5 and 60.5 round to 60.
    return formatNumber(std::nearbyint(rate));  // the default rounding mode sends halves to even
}

void BenchmarkGate::onBegin() {
    graphicsLevel_ = store().read(keys::graphicsLevel);
    benchmark_.setOn(graphicsLevel_ == "0");
}

void Benchmark::describe(Schema<Benchmark>& s) {
    s.field("bench", &Benchmark::levelName_);
    s.field("TimerTxt", &Benchmark::countdown_);
    s.field("graphics", &Benchmark::graphicsLevel_);
    s.field("graphicsbenched", &Benchmark::benchmarkDone_);
    s.field("nothingreally", &Benchmark::reachedTop_);
    s.field("TimerOn", &Benchmark::running_);
    s.field("TimeLeft", &Benchmark::timeLeft_);
    s.field("fps", &Benchmark::liveRate_);
    s.field("updateTimer", &Benchmark::untilLiveRefresh_);
    s.field("avgFrameRate", &Benchmark::averageRate_);
    s.field("panelgraphicselected", &Benchmark::resultPanel_);
    s.field("avrageFPS", &Benchmark::averageText_);
    s.field("graphicsrecomended", &Benchmark::recommendedLevel_);
    s.field("fpsTitle", &Benchmark::liveRateText_);
    s.action("checkgraphics", &Benchmark::checkgraphics);
}

void Benchmark::onBegin() {
    checkgraphics();
}

void Benchmark::checkgraphics() {
    running_ = true;
    // Called in mid-run, this puts the countdown back to the row's full length.
    timeLeft_ = row_.runSeconds;
}

void Benchmark::onTick() {
    refreshLiveRate();
    if (running_) advanceRun();
    showLevelName();
}

// The rate of a single frame, about five times a second.
void Benchmark::refreshLiveRate() {
    untilLiveRefresh_ -= time().frameDelta();
    if (untilLiveRefresh_ > 0) return;
    // A real frame time of 0.02 s shows as 50.
    liveRate_ = 1.0f / time().realFrameDelta();
    liveRateText_.setText(liveRateText(liveRate_));
    untilLiveRefresh_ = 0.2f;
}

// The average is the program's since it started, not the run's: a long session before the run counts.
void Benchmark::advanceRun() {
    // The tick that brings timeLeft_ to zero or below still refreshes the texts; the run ends on
    // the following tick, so chooseLevel uses the average this branch last computed.
    if (timeLeft_ > 0) {
        timeLeft_ -= time().frameDelta();
        countdown_.setText(clockText(timeLeft_, countdownLead));
        averageRate_ = static_cast<float>(time().frameCount()) / time().timeSinceStart();
        averageText_.setText({"Average FPS:", twoDigitText(std::round(averageRate_))});
        return;
    }
    log("Time is UP!");
    timeLeft_ = 0;
    running_ = false;
    resultPanel_.turnOn();
    chooseLevel();
}

// The top band recommends "3" although it picks "4".
void Benchmark::chooseLevel() {
    // The comparisons are strict: with bands 50, 30 and 15, an average of exactly 50 picks "3" and
    // exactly 15 picks "1".
    if (averageRate_ > row_.top) {
        graphicsLevel_ = "4";
        recommendedLevel_ = "3";
        reachedTop_ = "1";
    } else if (averageRate_ > row_.second) {
        graphicsLevel_ = recommendedLevel_ = "3";
    } else if (averageRate_ > row_.third) {
        graphicsLevel_ = recommendedLevel_ = "2";
    } else {
        graphicsLevel_ = recommendedLevel_ = "1";
    }
    store().write(keys::recommendedGraphicsLevel, recommendedLevel_);
    store().write(keys::graphicsLevel, graphicsLevel_);
    benchmarkDone_ = "1";
    store().write(keys::benchmarkDone, benchmarkDone_);
}

// Once a run reached the top band, the top name stays whatever later runs pick.
void Benchmark::showLevelName() const {
    // Level "4" has no test of its own: it gets its name through reachedTop_, which chooseLevel
    // sets along with it. While graphicsLevel_ is empty and reachedTop_ is "0", no branch matches
    // and the label keeps its text.
    if (graphicsLevel_ == "1")
        levelName_.setText(kLevelNames[0]);
    else if (graphicsLevel_ == "2")
        levelName_.setText(kLevelNames[1]);
    else if (graphicsLevel_ == "3" && reachedTop_ == "0")
        levelName_.setText(kLevelNames[2]);
    else if (reachedTop_ == "1")
        levelName_.setText(kLevelNames[3]);
}

}  // namespace carsim
