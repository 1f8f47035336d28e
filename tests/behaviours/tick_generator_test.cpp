#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

void openTicker(TestWorld& world, const std::string& fields = "") {
    world.addScene("music", R"({"objects": [{"name": "Speaker", "components": [{"class": "audiomanager")" +
                                fields + "}]}]}");
    world.open("music");
    world.frames(1);  // onBegin
}

// The click as its formula gives it, written out again here: an accented tick at sample 0 with the
// defaults (gain 0.5; the first tick is the bar's first).
std::vector<float> expectedFirstBlock(int frames, int channels) {
    std::vector<float> out(static_cast<size_t>(frames * channels));
    float amp = 0, phase = 0;
    for (int n = 0; n < frames; ++n) {
        const float x = 0.5f * amp * std::sin(phase);
        for (int c = 0; c < channels; ++c) out[static_cast<size_t>(n * channels + c)] = x;
        if (n == 0) amp = 2;
        phase += amp * 0.3f;
        amp *= 0.993f;
    }
    return out;
}

TEST(TickGenerator, MixesTheFormulasClickIntoEveryChannelSampleBySample) {
    TestWorld world;
    openTicker(world);
    const std::vector<float> block = world.engine().renderAudio(512, 2);
    const std::vector<float> expected = expectedFirstBlock(512, 2);
    ASSERT_EQ(block.size(), expected.size());
    for (size_t i = 0; i < block.size(); ++i) ASSERT_EQ(block[i], expected[i]) << "sample " << i;
    world.frames(1);  // the audio thread's lines reach the log at the next frame
    EXPECT_TRUE(world.logged("Tick: 1/4"));
    EXPECT_EQ(world.engine().time(), 512.0 / 48000);
}

TEST(TickGenerator, CountsTheBarAndLogsEachTickFromTheAudioThread) {
    TestWorld world;
    openTicker(world, R"(, "signatureHi": 3, "bpm": 6000)");  // a tick every 480 samples
    world.engine().renderAudio(480 * 4, 1);
    world.frames(1);
    std::vector<std::string> ticks;
    for (const std::string& line : world.log())
        if (line.starts_with("Tick: ")) ticks.push_back(line);
    EXPECT_EQ(ticks, (std::vector<std::string>{"Tick: 1/3", "Tick: 2/3", "Tick: 3/3", "Tick: 1/3"}));
}

TEST(TickGenerator, AnEmptyBlockOrOneBeforeItBeganChangesNothing) {
    TestWorld world;
    world.addScene("music",
                   R"({"objects": [{"name": "Speaker", "components": [{"class": "audiomanager"}]}]})");
    world.open("music");
    EXPECT_EQ(world.engine().renderAudio(64, 2), std::vector<float>(128, 0.0f));  // not begun yet
    world.frames(1);
    EXPECT_TRUE(world.engine().renderAudio(0, 2).empty());
    world.frames(1);
    for (const std::string& line : world.log()) EXPECT_FALSE(line.starts_with("Tick: ")) << line;
}

}  // namespace
}  // namespace carsim
