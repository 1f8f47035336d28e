// Fails every system call of a write in turn, with each fault a disk can give, and checks that the
// key keeps its old text, that the failure reaches the game as a WriteFailed, and that the next write
// goes through. Calls after the replace are the exception, as docs/save-store.md says: the key then
// already holds its new text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/game_registry.h"
#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "engine/posix_file_system.h"
#include "platform/failure.h"
#include "session/program.h"
#include "tests/support/failing_file_system.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_components.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;

const std::string noSpace = std::string("injected: ") + std::strerror(ENOSPC);
const std::string ioError = std::string("injected: ") + std::strerror(EIO);

struct Fault {
    const char* name;
    bool writesOnly;    // only a write can be short
    std::string error;  // what the write fails with; empty: it goes through whole
    void (*inject)(FailingFileSystem& files, FileCall call, int nth);
};

const Fault faults[] = {
    {"no space", false, noSpace,
     [](FailingFileSystem& files, FileCall call, int nth) { files.failNth(call, nth, noSpace); }},
    {"i/o error", false, ioError,
     [](FailingFileSystem& files, FileCall call, int nth) { files.failNth(call, nth, ioError); }},
    {"short write", true, "", [](FailingFileSystem& files, FileCall, int nth) { files.shortenNth(nth); }},
    // As a disk that fills up: part of the data goes, then nothing more.
    {"short write, then no space", true, noSpace,
     [](FailingFileSystem& files, FileCall call, int nth) {
         files.shortenNth(nth);
         files.failNth(call, nth + 1, noSpace);
     }},
};

// Long enough for a short write to leave a torn file, were it renamed.
const std::string oldText = "old";
const std::string newText(100, 'n');

// What a write must leave when its call at `index` fails: until the replace has happened, the old
// text; after it, the new one, and only the folder sync is reported (the old text's removal is not).
struct Outcome {
    bool fails;
    bool keyIsNew;
};

Outcome outcomeOf(const std::vector<FileCallRecord>& calls, size_t index, const Fault& fault) {
    if (fault.error.empty()) return {false, true};
    const auto replace = std::find_if(calls.begin(), calls.end(),
                                      [](const FileCallRecord& r) { return r.call == FileCall::replace; });
    if (index <= static_cast<size_t>(replace - calls.begin())) return {true, false};
    return {calls[index].call == FileCall::syncFolder, true};
}

// Which of its kind the call at `index` is: 1 for the first create, and so on.
int nthOfItsKind(const std::vector<FileCallRecord>& calls, size_t index) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.begin() + static_cast<long>(index) + 1,
                      [&](const FileCallRecord& r) { return r.call == calls[index].call; }));
}

class WriteFaultsTest : public ::testing::Test {
protected:
    std::string path(std::string_view key) const { return scratch.path() + std::string(key); }
    std::optional<std::string> fileText(std::string_view key) const {
        std::ifstream in(path(key), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::vector<std::string> tempFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename());
        return names;
    }

    // The folder as a case begins: the key holding its old text or missing, perhaps a stale temporary
    // file beside it.
    void prepare(std::string_view key, bool existed, bool stale) {
        fs::remove(path(key));
        fs::remove(path(key) + ".tmp");
        if (existed) std::ofstream(path(key), std::ios::binary) << oldText;
        if (stale) std::ofstream(path(key) + ".tmp", std::ios::binary) << "stale";
    }

    ScratchFolder scratch;
    PosixFileSystem disk;
    FailingFileSystem files{disk};
};

struct Situation {
    std::string_view key;
    bool existed;       // the key's file exists: its old file is exchanged, else the new one renamed
    bool cached;        // this run has read the key before the write
    bool stale;         // a temporary file that an earlier removal failed to remove is in the way
    int earlierWrites;  // this run's writes of the key before it, at most 2: after two, a run key's
                        // spare is rewritten in place
};

// This run's writes of a key before the faulted one: the last leaves the old text, and the one before
// leaves a longer text in the spare, so that its rewrite is cut.
void writeEarlier(FileSaveStore& store, const Situation& s) {
    const std::string texts[] = {std::string(150, 'e'), oldText};
    for (int n = 2 - s.earlierWrites; n < 2; ++n) store.write(s.key, texts[n]);
}

TEST_F(WriteFaultsTest, EveryCallOfAWriteCanFailAndTheKeyKeepsItsOldText) {
    const Situation situations[] = {
        {keys::paintColour, true, true, false, 0},   {keys::paintColour, true, false, false, 0},
        {keys::paintColour, false, false, false, 0}, {keys::paintColour, true, false, true, 0},
        {keys::paintColour, true, true, false, 2},   {keys::runTime[0], true, true, false, 0},
        {keys::runTime[0], true, false, false, 0},   {keys::runTime[0], false, true, false, 0},
        {keys::runTime[0], true, true, true, 0},     {keys::runTime[0], true, false, false, 1},
        {keys::runTime[0], false, false, false, 2},  {keys::runTime[0], true, true, false, 2},
    };
    int injected = 0;
    for (const Situation& s : situations) {
        const bool runKey = keys::isRunKey(s.key);
        // The calls of a good write in this situation. A start removes a stale file, so it comes after.
        prepare(s.key, s.existed, false);
        std::vector<FileCallRecord> calls;
        {
            FileSaveStore store(files, scratch.path(), keys::isRunKey);
            writeEarlier(store, s);
            if (s.stale) prepare(s.key, s.existed, true);
            files.clearCalls();
            store.write(s.key, newText);
            calls = files.calls();
        }

        for (size_t index = 0; index < calls.size(); ++index) {
            for (const Fault& fault : faults) {
                if (fault.writesOnly && calls[index].call != FileCall::write) continue;
                SCOPED_TRACE(std::string(s.key) + (s.existed ? " existed" : " new") +
                             (s.cached ? " cached" : "") + (s.stale ? " stale" : "") + ", " +
                             std::to_string(s.earlierWrites) + " earlier writes, call " +
                             std::to_string(index + 1) + " of " + std::to_string(calls.size()) + ": " +
                             fault.name);
                prepare(s.key, s.existed, false);
                FileSaveStore store(files, scratch.path(), keys::isRunKey);
                writeEarlier(store, s);
                if (s.stale) prepare(s.key, s.existed, true);
                if (s.cached) store.exists(s.key);

                fault.inject(files, calls[index].call, nthOfItsKind(calls, index));
                ++injected;
                const Outcome outcome = outcomeOf(calls, index, fault);
                try {
                    store.write(s.key, newText);
                    EXPECT_FALSE(outcome.fails) << "the write did not fail";
                } catch (const WriteFailed& failure) {
                    EXPECT_TRUE(outcome.fails) << failure.what();
                    EXPECT_THAT(
                        failure.what(),
                        ::testing::AllOf(::testing::StartsWith("write failed " + std::string(s.key) + ": "),
                                         ::testing::EndsWith(fault.error)));
                }
                files.heal();

                const std::optional<std::string> before =
                    s.existed || s.earlierWrites > 0 ? std::optional<std::string>(oldText) : std::nullopt;
                const auto expected = outcome.keyIsNew ? std::optional<std::string>(newText) : before;
                EXPECT_EQ(fileText(s.key), expected);
                EXPECT_EQ(store.exists(s.key) ? std::optional<std::string>(store.read(s.key)) : std::nullopt,
                          expected);
                if (outcome.fails) {
                    EXPECT_TRUE(tempFiles().empty());
                }

                // Once a run key has a file of this run at its name, its next write keeps a spare.
                const bool keptFile = runKey && (s.earlierWrites > 0 || !outcome.fails);
                store.write(s.key, "next");
                EXPECT_EQ(fileText(s.key), "next");
                EXPECT_EQ(tempFiles().size(), keptFile ? 1u : 0u);
            }
        }
    }
    std::cout << "[ faults   ] " << injected << " faults injected into the calls of " << std::size(situations)
              << " kinds of write\n";
}

// The game's side of a failed write: the handler stops at the write, the engine logs the failure, and
// the handler's next run writes the key.
TEST_F(WriteFaultsTest, AFailedCallStopsTheWritingHandlerAndItsNextRunWrites) {
    Registry registry;
    registerGame(registry);
    registerTestComponents(registry);
    const fs::path scenes = fs::path(scratch.path()) / "scenes";
    fs::create_directories(scenes);
    const std::string data = scratch.path() + "/data";
    Log log{0, false};
    SceneLibrary library{{scenes}};
    size_t injected = 0;
    for (std::string_view key : {keys::paintColour, keys::runTime[0]}) {
        std::ofstream(scenes / "writer.json") << R"({"objects": [{"name": "Writer", "components": [
            {"class": "Actor", "Key": ")" << key
                                              << R"(", "Text": "new", "At": "onTick", "Do": "writeKey"}]}]})";
        // One frame of the writer on a key holding "old", the call at `faultAt` failing; the calls made.
        const auto frame = [&](std::optional<size_t> faultAt, const std::vector<FileCallRecord>& calls) {
            fs::remove_all(data);
            FileSaveStore(disk, data, keys::isRunKey).write(key, "old");
            auto program = std::make_unique<Program>(
                ProgramSetup{registry, library, log, files, data, data + "-own", {}, {}});
            program->engine().openScene("writer");
            files.clearCalls();
            if (faultAt) files.failNth(calls[*faultAt].call, nthOfItsKind(calls, *faultAt), ioError);
            program->engine().runFrame(1.0f / 60.0f);
            return program;
        };
        std::vector<FileCallRecord> calls;
        {
            const auto program = frame(std::nullopt, {});
            calls = files.calls();  // the frame's, not those of the program's end
        }

        for (size_t index = 0; index < calls.size(); ++index) {
            SCOPED_TRACE(std::string(key) + ", call " + std::to_string(index + 1));
            const size_t logged = log.lines().size();
            const auto program = frame(index, calls);
            const Outcome outcome = outcomeOf(calls, index, faults[1]);
            const std::vector<std::string> lines(log.lines().begin() + static_cast<long>(logged),
                                                 log.lines().end());
            const std::string failed =
                "Actor.onTick failed: write failed " + std::string(key) + ": " + ioError;
            EXPECT_EQ(lines, std::vector<std::string>{outcome.fails ? failed : "Actor.onTick did writeKey"});
            std::ifstream file(data + std::string(key));
            std::string text;
            std::getline(file, text);
            EXPECT_EQ(text, outcome.keyIsNew ? "new" : "old");

            program->engine().runFrame(1.0f / 60.0f);
            EXPECT_EQ(log.lines().back(), "Actor.onTick did writeKey");
            EXPECT_EQ(program->store().read(key), "new");
        }
        injected += calls.size();
    }
    std::cout << "[ faults   ] " << injected << " failed calls of a game handler's writes\n";
}

}  // namespace
}  // namespace carsim
