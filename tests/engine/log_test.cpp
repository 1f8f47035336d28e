#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace carsim {
namespace {

size_t keptBytes(const Log& log) {
    size_t bytes = 0;
    for (const std::string& line : log.lines()) bytes += line.size();
    return bytes;
}

// A long line is kept cut, never through a UTF-8 character, from either thread; the audio thread's
// lines wait in slots of their own size.
TEST(LogBound, CutsALongLineBetweenCharacters) {
    Log log(0, false);
    log.write(std::string(Log::kLineBytes - 1, 'a') + "\xC3\xA9");  // "é" would straddle the limit
    log.write(std::string(Log::kLineBytes, 'b'));
    log.writeLater(std::string(AudioLogQueue::kSlotBytes - 1, 'c') + "\xC3\xA9");
    log.flushLater();

    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], std::string(Log::kLineBytes - 1, 'a') + " [cut: 2 more bytes]");
    EXPECT_EQ(log.lines()[1], std::string(Log::kLineBytes, 'b'));
    EXPECT_EQ(log.lines()[2], std::string(AudioLogQueue::kSlotBytes - 1, 'c') + " [cut: 2 more bytes]");
}

// Past its bytes the log drops its oldest lines, and counts them so that a line's number still holds.
TEST(LogBound, DropsTheOldestLinesPastItsBytes) {
    Log log(0, false);
    const std::string line(4000, 'x');
    for (int i = 0; i < 2000; ++i) log.write(line + std::to_string(i));

    EXPECT_LE(keptBytes(log), Log::kKeptBytes);
    EXPECT_GT(keptBytes(log), Log::kKeptBytes - 4004);
    EXPECT_EQ(log.dropped() + log.lines().size(), 2000u);
    EXPECT_EQ(log.lines().front(), line + std::to_string(log.dropped()));
    EXPECT_EQ(log.lines().back(), line + "1999");
}

// Lines of the audio thread that find its queue full before a flush are counted, and the flush says so.
TEST(LogBound, BoundsTheLinesWaitingForTheMainThread) {
    Log log(0, false);
    const std::string line = "Tick: 1/4";
    for (int i = 0; i < 2000; ++i) log.writeLater(line);
    log.flushLater();

    const size_t waited = AudioLogQueue::kSlots;
    ASSERT_EQ(log.lines().size(), waited + 1);
    EXPECT_EQ(log.lines().back(),
              "log: " + std::to_string(2000 - waited) +
                  " more lines of the audio thread were not kept, to keep the log bounded");
    log.flushLater();
    EXPECT_EQ(log.lines().size(), waited + 1);
}

// A block mixed on the main thread (as a benchmark does) makes it the audio thread only meanwhile:
// the block's line waits for the next frame, a line written after the block is kept at once.
TEST(AudioLog, MixingOnTheMainThreadGivesItBackAfterTheBlock) {
    TestWorld world;
    world.addScene("tone",
                   R"({"objects": [{"name": "T", "components": [{"class": "Tone", "Value": 0.5}]}]})");
    world.open("tone");
    world.frames(1);
    std::vector<float> block(8);
    world.engine().mixAudio(block, 2);
    EXPECT_TRUE(world.linesContaining("block 8 2").empty());
    world.engine().log("after the block");
    EXPECT_TRUE(world.logged("after the block"));
    world.frames(1);
    EXPECT_EQ(world.linesContaining("block 8 2").size(), 1u);
}

}  // namespace
}  // namespace carsim
