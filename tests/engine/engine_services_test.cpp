// The small services the engine owns, on their own: what the engine-wide tests do not reach.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio_thread.h"
#include "engine/game_system.h"
#include "engine/random_source.h"
#include "platform/failure.h"

namespace carsim {
namespace {

TEST(RandomSource, StaysInItsRangeAndReplaysAfterTheSameSeed) {
    RandomSource random;
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int drawn = random.range(-2, 3);
        seen.insert(drawn);
        first.push_back(drawn);
    }
    // The end of the range is left out: range(-2, 3) gives -2 to 2 and never 3. The 200 draws are
    // enough for all five values to turn up.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range gives its start, and draws nothing from the generator.
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(7, 1), 7);
    // No seed was set before the first draws, so their return here also shows that a new
    // RandomSource starts as if seeded with 0.
    random.seed(0);
    std::vector<int> again;
    for (int i = 0; i < 200; ++i) again.push_back(random.range(-2, 3));
    EXPECT_EQ(again, first);
}

TEST(GameSystem, OpensCheckedLinksThroughItsOpenerOrLogsThem) {
    Log log(0, false);
    const Settings settings{{"ads", "fill"}};
    std::vector<std::string> opened;
    GameSystem withOpener(log, settings, [&](const std::string& link) { opened.push_back(link); });
    withOpener.openLink("https://carsim.example");
    EXPECT_EQ(opened, std::vector<std::string>{"https://carsim.example"});
    // A link with a refused scheme throws, and lastOpenedLink still gives the one before it.
    EXPECT_THROW(withOpener.openLink("file:///etc/passwd"), HandlerFailure);
    EXPECT_EQ(withOpener.lastOpenedLink(), "https://carsim.example");  // the refused one is not kept

    // An empty opener is allowed: the link is then written to the log instead.
    GameSystem logging(log, settings, {});
    logging.openLink("myket://details?id=x");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().back(), "open link myket://details?id=x");
    EXPECT_EQ(logging.setting("ads"), "fill");
    // A missing setting reads as nullopt, which callers can tell from an empty value.
    EXPECT_EQ(logging.setting("banner"), std::nullopt);
}

TEST(GameSystem, ALineLoggedWhileMixingWaitsForTheNextFrame) {
    Log log(0, false);
    const Settings settings;
    GameSystem system(log, settings, {});
    {
        // The mark lasts only for this block. The line stays held back after the mark has gone,
        // until flushLater moves it into the log.
        const MixingMark mixing;
        system.log("from the mix");
    }
    EXPECT_TRUE(log.lines().empty());
    log.flushLater();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines().back(), "from the mix");
}

}  // namespace
}  // namespace carsim
