/*
 * Pins the minutes and seconds that clockText writes for a float time plus a lead. Both tests pass
 * a table to the same helper and differ in the lead: one second for a countdown, none for elapsed
 * time. The rows concentrate on the edges: full minutes, times below zero, more than 99 minutes,
 * and values where float arithmetic itself decides the text.
 */
#include "numbers/clock_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace carsim {
namespace {

struct Clock {
    float time;
    const char* text;
};

void expectClockTexts(float lead, const std::vector<Clock>& cases) {
    for (const Clock& c : cases) EXPECT_EQ(clockText(c.time, lead), c.text) << "time " << c.time;
}

// 125 + 1 is 126, so "02:06". Minutes and seconds are each rounded down, not towards zero: -1.5 +
// 1 is -0.5, which gives -1 for both and so "-01:-01".
TEST(ClockText, CountdownLeadsByOneSecond) {
    expectClockTexts(countdownLead, {
                                        {125.0f, "02:06"},
                                        {90.5f, "01:31"},
                                        {59.2f, "01:00"},
                                        {0.4f, "00:01"},
                                        {0.0f, "00:01"},
                                        {-0.3f, "00:00"},
                                        {-1.5f, "-01:-01"},
                                        {5999.5f, "100:00"},
                                        // -61 + 1 is -60: fmod gives negative zero, written as zero.
                                        {-61.0f, "-01:00"},
                                        // Summed in 32 bits, 64 - 2^-18 + 1 rounds up to 65.
                                        {64.0f - 0x1p-18f, "01:05"},
                                    });
}

// 59.99 stays "00:59" because the fraction is cut. Infinity divided by 60 is still infinite, while
// its remainder is NaN, hence the mixed last row.
TEST(ClockText, ElapsedTimeHasNoLeadAndNeverRoundsUp) {
    expectClockTexts(elapsedLead, {
                                      {0.0f, "00:00"},
                                      {59.99f, "00:59"},
                                      {60.0f, "01:00"},
                                      {754.3f, "12:34"},
                                      {3600.0f, "60:00"},
                                      {37.84512f, "00:37"},
                                      {125.7f, "02:05"},
                                      {6'000'000.0f, "100000:00"},
                                      // u / 60 underflows to negative zero minutes.
                                      {-std::numeric_limits<float>::denorm_min(), "00:-01"},
                                      {std::numeric_limits<float>::infinity(), "Infinity:NaN"},
                                  });
}

}  // namespace
}  // namespace carsim
