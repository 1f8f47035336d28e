#include "engine/file_save_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue/keys.h"
#include "engine/posix_file_system.h"
#include "engine/switchable_disk.h"
#include "platform/failure.h"
#include "tests/support/failing_file_system.h"
#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SaveStoreTest : public ::testing::Test {
protected:
    std::string path(std::string_view key) const { return scratch.path() + std::string(key); }

    // The file's bytes as they are on the disk.
    std::string fileText(std::string_view key) const {
        std::ifstream in(path(key), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void putFile(std::string_view name, std::string_view text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    std::vector<std::string> tempFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch.path())) {
            if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
        }
        return names;
    }

    ScratchFolder scratch;
    PosixFileSystem disk;
    FailingFileSystem files{disk};
};

TEST_F(SaveStoreTest, KeyNeverWrittenIsMissing) {
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    EXPECT_FALSE(store.exists(keys::modeCode));
    try {
        store.read(keys::modeCode);
        FAIL() << "read of a missing key returned";
    } catch (const MissingKey& failure) {
        EXPECT_STREQ(failure.what(), "missing key /stuff.txt");
    }
}

TEST_F(SaveStoreTest, WriteThenReadGivesTheNewText) {
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    store.write(keys::modeCode, "11");
    EXPECT_EQ(store.read(keys::modeCode), "11");
    store.write(keys::modeCode, "12");
    EXPECT_EQ(store.read(keys::modeCode), "12");
    EXPECT_TRUE(store.exists(keys::modeCode));
}

// Each text lands in the file byte for byte, and a later run of the program reads it back unchanged.
TEST_F(SaveStoreTest, StoresTextExactly) {
    const std::string texts[] = {"",
                                 "1",
                                 "1\n",
                                 " 1",
                                 "\xEF\xBB\xBF"
                                 "1",
                                 "\xEF\xBA\xB3\xEF\xBB\xBC",
                                 std::string(5000, '7')};
    for (const auto& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        {
            FileSaveStore store(files, scratch.path(), keys::isRunKey);
            store.write(keys::playerName, text);
            EXPECT_TRUE(store.exists(keys::playerName));
            EXPECT_EQ(fileText(keys::playerName), text);
        }
        FileSaveStore later(files, scratch.path(), keys::isRunKey);
        EXPECT_EQ(later.read(keys::playerName), text);
    }
}

// The order of calls is what keeps a file whole: the text in a file under the temporary name first,
// then the replace, then (for keys that must survive a power cut) the folder sync. A durable key gets
// a new file each time, synced, and the old text is removed. A run key keeps its files: the first
// write's file stays open, the second write's exchange brings it back under the temporary name, and
// from then on that spare is rewritten in place and cut when its old text was longer.
TEST_F(SaveStoreTest, WriteGoesThroughATemporaryFileAndSyncsAllButRunKeys) {
    using enum FileCall;
    const struct {
        std::string_view key;
        bool durable;
    } keyCases[] = {
        {keys::modeCode, true},    {keys::bestTime[0], true},     {keys::bestStars[9], true},
        {keys::runTime[9], false}, {keys::cityRunTime[0], false}, {keys::runStars[4], false},
    };
    // A new key's file, then texts that replace it, each write's calls.
    const struct {
        const char* text;
        std::vector<FileCall> durable, run;
    } writes[] = {
        {"333", {create, write, sync, close, replace, syncFolder}, {create, write, replace}},
        {"4", {create, write, sync, close, replace, remove, syncFolder}, {create, write, replace}},
        {"5", {create, write, sync, close, replace, remove, syncFolder}, {write, truncate, replace}},
        {"66", {create, write, sync, close, replace, remove, syncFolder}, {write, replace}},
    };
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    for (const auto& c : keyCases) {
        const std::string target = path(c.key);
        const std::string temp = target + ".tmp";
        for (const auto& w : writes) {
            SCOPED_TRACE(std::string(c.key) + " " + w.text);
            files.clearCalls();
            store.write(c.key, w.text);
            std::vector<FileCallRecord> expected;
            for (FileCall call : c.durable ? w.durable : w.run)
                expected.push_back(
                    {call, call == syncFolder ? scratch.path() : temp, call == replace ? target : ""});
            EXPECT_EQ(files.calls(), expected);
            EXPECT_EQ(fileText(c.key), w.text);
        }
        // A run key's spare waits under the temporary name; a durable key leaves nothing.
        EXPECT_EQ(fs::exists(temp), !c.durable);
    }
}

// A store that ends releases its run keys' files and leaves no temporary file; the next start reads
// every key as last written.
TEST_F(SaveStoreTest, AnEndedStoreLeavesOnlyTheKeys) {
    {
        FileSaveStore store(files, scratch.path(), keys::isRunKey);
        for (const char* text : {"1.5", "2", "2.25", "3"}) store.write(keys::runTime[0], text);
        store.write(keys::modeCode, "8");
    }
    EXPECT_THAT(tempFiles(), IsEmpty());
    FileSaveStore later(files, scratch.path(), keys::isRunKey);
    EXPECT_EQ(later.read(keys::runTime[0]), "3");
    EXPECT_EQ(later.read(keys::modeCode), "8");
}

// A failed write leaves the old file and the old value, whether or not this run had read the key,
// and leaves no temporary file behind.
TEST_F(SaveStoreTest, FailedWriteKeepsTheOldText) {
    const struct {
        FileCall call;
        std::string_view key;
        std::string error;
    } cases[] = {
        {FileCall::write, keys::modeCode, "write: No space left on device"},
        {FileCall::create, keys::runTime[0], "open: Permission denied"},
        {FileCall::replace, keys::modeCode, "rename: Permission denied"},
        {FileCall::replace, keys::runStars[2], "rename: Read-only file system"},
    };
    for (const auto& c : cases) {
        for (bool cached : {true, false}) {
            SCOPED_TRACE(std::string(c.key) + " " + c.error + (cached ? " cached" : " not cached"));
            FileSaveStore(files, scratch.path(), keys::isRunKey).write(c.key, "old");
            FileSaveStore store(files, scratch.path(), keys::isRunKey);
            if (cached) store.read(c.key);

            files.failNth(c.call, 1, c.error);
            try {
                store.write(c.key, "new");
                FAIL() << "the write did not fail";
            } catch (const WriteFailed& failure) {
                EXPECT_EQ(failure.what(), "write failed " + std::string(c.key) + ": " + c.error);
            }
            EXPECT_EQ(fileText(c.key), "old");
            EXPECT_EQ(store.read(c.key), "old");
            EXPECT_THAT(tempFiles(), IsEmpty());

            store.write(c.key, "new");  // nothing retries, but the next write goes through
            EXPECT_EQ(fileText(c.key), "new");
        }
    }
}

// After the rename the old text is gone; when only the folder sync then fails, the write is reported
// as failed and reads keep telling what the file holds.
TEST_F(SaveStoreTest, FailedFolderSyncIsReportedAndReadsFollowTheFile) {
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    store.write(keys::storyProgress, "3");
    files.failNth(FileCall::syncFolder, 1, "fsync: Input/output error");
    EXPECT_THROW(store.write(keys::storyProgress, "4"), WriteFailed);
    EXPECT_EQ(store.read(keys::storyProgress), fileText(keys::storyProgress));
}

TEST_F(SaveStoreTest, SameTextOnAFullDiskSucceedsWithoutTouchingIt) {
    SwitchableDisk switchable(files);
    FileSaveStore store(switchable, scratch.path(), keys::isRunKey);
    store.write(keys::runTime[0], "12.5");
    store.write(keys::paintColour, "2");

    switchable.setFull(true);
    files.clearCalls();
    EXPECT_NO_THROW(store.write(keys::runTime[0], "12.5"));
    EXPECT_NO_THROW(store.write(keys::paintColour, "2"));
    EXPECT_THAT(files.calls(), IsEmpty());
    try {
        store.write(keys::paintColour, "3");
        FAIL() << "a changed text was written to a full disk";
    } catch (const WriteFailed& failure) {
        EXPECT_STREQ(failure.what(), "write failed /color.txt: write: No space left on device");
    }
    EXPECT_EQ(store.read(keys::paintColour), "2");

    switchable.setFull(false);
    store.write(keys::paintColour, "3");
    EXPECT_EQ(fileText(keys::paintColour), "3");
}

TEST_F(SaveStoreTest, StartRemovesLeftoverTemporaryFilesOnly) {
    putFile("/stuff.txt", "5");
    putFile("/stuff.txt.tmp", "6");
    putFile("/recordmission1.txt.tmp", "");
    putFile("/notes.tmp", "kept");
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    EXPECT_THAT(tempFiles(), ::testing::ElementsAre("notes.tmp"));
    EXPECT_EQ(store.read(keys::modeCode), "5");
}

TEST_F(SaveStoreTest, StartCreatesTheFolderAndItsParents) {
    const std::string folder = scratch.path() + "/a/b/data";
    FileSaveStore store(files, folder, keys::isRunKey);
    store.write(keys::modeCode, "0");
    EXPECT_TRUE(fs::is_regular_file(folder + "/stuff.txt"));
}

TEST_F(SaveStoreTest, StartFailsWhenTheFolderCannotBeMade) {
    putFile("/file", "");
    try {
        FileSaveStore store(files, scratch.path() + "/file/data", keys::isRunKey);
        FAIL() << "a folder was made inside a file";
    } catch (const std::runtime_error& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("mkdir: Not a directory"));
    }
}

// Only the first read of a key, present or missing, reaches the disk.
TEST_F(SaveStoreTest, ReadsComeFromMemoryAfterTheFirst) {
    putFile("/stuff.txt", "5");
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    files.clearCalls();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store.read(keys::modeCode), "5");
        EXPECT_THROW(store.read(keys::paintColour), MissingKey);
        EXPECT_FALSE(store.exists(keys::paintColour));
    }
    EXPECT_EQ(files.calls().size(), 2u);
}

TEST_F(SaveStoreTest, ReadErrorOtherThanMissingNamesTheError) {
    fs::create_directory(path(keys::modeCode));
    files.failNth(FileCall::readFile, 1, "read: Input/output error");
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    for (const char* reason : {"read failed /stuff.txt: read: Input/output error",
                               "read failed /stuff.txt: open: not a regular file"}) {
        try {
            store.read(keys::modeCode);
            FAIL() << "read of a broken key returned";
        } catch (const MissingKey&) {
            FAIL() << "a broken key was reported as missing";
        } catch (const HandlerFailure& failure) {
            EXPECT_STREQ(failure.what(), reason);
        }
    }
}

TEST_F(SaveStoreTest, RemoveDeletesTheKeyAndIgnoresAMissingOne) {
    FileSaveStore store(files, scratch.path(), keys::isRunKey);
    store.write(keys::modeCode, "1");
    store.remove(keys::modeCode);
    EXPECT_FALSE(store.exists(keys::modeCode));
    EXPECT_FALSE(fs::exists(path(keys::modeCode)));
    EXPECT_NO_THROW(store.remove(keys::modeCode));
    EXPECT_NO_THROW(store.remove(keys::paintColour));
}

}  // namespace
}  // namespace carsim
