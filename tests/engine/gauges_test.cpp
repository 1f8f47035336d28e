/*
 * Checks both gauge writers by tables, reusing one string that starts as "stale", so text left
 * from before would fail.
 */
#include <gtest/gtest.h>

#include "engine/gauges.h"

namespace carsim {
namespace {

TEST(Gauges, SpeedInWholeKilometresPerHourEitherWay) {
    // Times 3.6, sign dropped, rounded: 0.138 gives 0.497 and shows 0, 0.139 gives 0.5004 and
    // shows 1.
    const struct {
        float metresPerSecond;
        const char* shown;
    } cases[] = {{0, "0"}, {10, "36"}, {-5, "18"}, {0.138f, "0"}, {0.139f, "1"}, {55.6f, "200"}};
    std::string out = "stale";
    for (const auto& c : cases) {
        writeSpeedGauge(c.metresPerSecond, out);
        EXPECT_EQ(out, c.shown) << c.metresPerSecond;
    }
}

TEST(Gauges, LoadBarFillsFromTheRightAndStaysWithinItsTenCells) {
    const std::string empty = "\u2591", full = "\u2588";
    const auto bar = [&](int cells) {
        std::string text;
        for (int i = 0; i < 10 - cells; ++i) text += empty;
        for (int i = 0; i < cells; ++i) text += full;
        return text;
    };
    // Ten cells, rounded: 0.04 is 0.4 of a cell, so none; 0.05 is half, so one.
    const struct {
        float progress;
        int cells;
    } cases[] = {{0, 0}, {0.04f, 0}, {0.05f, 1}, {0.9f, 9}, {1, 10}, {1.5f, 10}, {-1, 0}};
    std::string out = "stale";
    for (const auto& c : cases) {
        writeLoadGauge(c.progress, out);
        EXPECT_EQ(out, bar(c.cells)) << c.progress;
    }
}

}  // namespace
}  // namespace carsim
