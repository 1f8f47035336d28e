// Kills a process in the middle of storming writes, many times, and checks that every key's file
// still holds one whole text that was written: never a torn, empty or mixed one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "engine/posix_file_system.h"
#include "tests/store/kill_storm.h"
#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

constexpr std::string_view runKey = keys::runTime[0];
constexpr std::string_view durableKey = keys::bestTime[0];

// One digit repeated, each at a length of its own, so that a torn or mixed file cannot pass for one.
std::vector<std::string> wholeTexts() {
    const size_t lengths[] = {1, 3000, 17, 9000, 250, 6000, 2};
    std::vector<std::string> texts;
    for (size_t i = 0; i < std::size(lengths); ++i)
        texts.emplace_back(lengths[i], static_cast<char>('0' + i));
    return texts;
}

struct Storm {
    std::string folder;
    size_t start;
};

// The child: writes both keys without end, reporting once the first round is done. It touches
// nothing but the store.
void stormWrites(int report, const void* context) {
    const auto& storm = *static_cast<const Storm*>(context);
    const auto texts = wholeTexts();
    PosixFileSystem disk;
    FileSaveStore store(disk, storm.folder, keys::isRunKey);
    for (size_t round = storm.start;; ++round) {
        store.write(runKey, texts[round % texts.size()]);
        store.write(durableKey, texts[(round + 3) % texts.size()]);
        if (round == storm.start && ::write(report, "b", 1) != 1) return;
    }
}

std::string describeText(const std::string& text) {
    return std::to_string(text.size()) + " bytes from '" + text.substr(0, 1) + "' to '" +
           text.substr(text.empty() ? 0 : text.size() - 1) + "'";
}

TEST(SaveStoreKill, EveryFileStaysWholeWhenTheWriterIsKilled) {
    const auto texts = wholeTexts();
    ScratchFolder scratch;
    PosixFileSystem disk;
    {
        FileSaveStore seed(disk, scratch.path(), keys::isRunKey);
        seed.write(runKey, texts[0]);
        seed.write(durableKey, texts[0]);
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<long> delay(0, 2000);
    std::set<std::string> seenRun, seenDurable;
    int leftovers = 0;
    const int kills = killCount(200);

    for (int kill = 0; kill < kills; ++kill) {
        const Storm storm{scratch.path(), static_cast<size_t>(kill)};
        ASSERT_TRUE(killDuring(stormWrites, &storm, delay(random)).killed)
            << "the writer stopped on its own at kill " << kill;

        leftovers += temporaryFiles(scratch.path());
        FileSaveStore after(disk, scratch.path(), keys::isRunKey);
        const std::string& run = after.read(runKey);
        const std::string& durable = after.read(durableKey);
        const auto whole = [&texts](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        ASSERT_TRUE(whole(run)) << "run key at kill " << kill << ": " << describeText(run);
        ASSERT_TRUE(whole(durable)) << "durable key at kill " << kill << ": " << describeText(durable);
        ASSERT_EQ(temporaryFiles(scratch.path()), 0);
        seenRun.insert(run);
        seenDurable.insert(durable);
    }
    // The kills did land at varied moments, some of them between a temporary file and its rename.
    EXPECT_GT(seenRun.size(), 1u);
    EXPECT_GT(seenDurable.size(), 1u);
    EXPECT_GT(leftovers, 0);
    std::cout << "[ kills    ] " << kills << " kills of a write storm survived; " << leftovers
              << " left a temporary file\n";
}

}  // namespace
}  // namespace carsim
