// Kills a process in the middle of storming writes, many times, and checks that every key's file
// still holds one whole text that was written: never a torn, empty or mixed one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "engine/posix_file_system.h"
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

// The child: writes both keys without end, tells the parent once the first round is done, and dies
// by the parent's kill. It touches nothing but the store, and never returns into the test program.
[[noreturn]] void stormWrites(const std::string& folder, int ready, size_t start) {
    ::alarm(20);  // never outlive a parent that failed to kill it
    try {
        const auto texts = wholeTexts();
        PosixFileSystem disk;
        FileSaveStore store(disk, folder, keys::isRunKey);
        for (size_t round = start;; ++round) {
            store.write(runKey, texts[round % texts.size()]);
            store.write(durableKey, texts[(round + 3) % texts.size()]);
            if (round == start && ::write(ready, "x", 1) != 1) ::_exit(1);
        }
    } catch (...) {
        ::_exit(1);
    }
}

// A short account of a text that is not one of the whole texts, instead of thousands of digits.
std::string describe(const std::string& text) {
    return std::to_string(text.size()) + " bytes from '" + text.substr(0, 1) + "' to '" +
           text.substr(text.empty() ? 0 : text.size() - 1) + "'";
}

int temporaryFiles(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp") ++count;
    }
    return count;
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
    std::uniform_int_distribution<useconds_t> delay(0, 2000);
    std::set<std::string> seenRun, seenDurable;
    int leftovers = 0;

    for (int kill = 0; kill < 200; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            stormWrites(scratch.path(), ready[1], static_cast<size_t>(kill));
        }
        ::close(ready[1]);
        char started = 0;
        const bool begun = ::read(ready[0], &started, 1) == 1;
        ::close(ready[0]);
        if (begun) ::usleep(delay(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(begun && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own at kill " << kill;

        leftovers += temporaryFiles(scratch.path());
        FileSaveStore after(disk, scratch.path(), keys::isRunKey);
        const std::string& run = after.read(runKey);
        const std::string& durable = after.read(durableKey);
        const auto whole = [&texts](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        ASSERT_TRUE(whole(run)) << "run key at kill " << kill << ": " << describe(run);
        ASSERT_TRUE(whole(durable)) << "durable key at kill " << kill << ": " << describe(durable);
        ASSERT_EQ(temporaryFiles(scratch.path()), 0);
        seenRun.insert(run);
        seenDurable.insert(durable);
    }
    // The kills did land at varied moments, some of them between a temporary file and its rename.
    EXPECT_GT(seenRun.size(), 1u);
    EXPECT_GT(seenDurable.size(), 1u);
    EXPECT_GT(leftovers, 0);
}

}  // namespace
}  // namespace carsim
