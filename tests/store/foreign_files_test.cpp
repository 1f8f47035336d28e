// What the store does with keys it could not have been given by the catalogue, and with things in its
// folder that it did not make: it refuses them with a message that names the key, and changes nothing.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "engine/posix_file_system.h"
#include "platform/failure.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_world.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class ForeignFilesTest : public ::testing::Test {
protected:
    // The store's folder is one level down, so that a key that climbs out of it has somewhere to land.
    std::string folder() const { return scratch.path() + "/data"; }
    std::string path(std::string_view key) const { return folder() + std::string(key); }

    std::string fileText(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void putFile(const std::string& file, std::string_view text) const {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::vector<std::string> entries(const std::string& where) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The failure that `call` throws, which must be a HandlerFailure other than a missing key.
    static std::string failureOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const MissingKey& failure) {
            return std::string("missing, not refused: ") + failure.what();
        } catch (const HandlerFailure& failure) {
            return failure.what();
        }
        return "no failure";
    }

    ScratchFolder scratch;
    PosixFileSystem disk;
    FileSaveStore store{disk, folder(), keys::isRunKey};
};

// A key is "/", a file name and ".txt": anything else could name a file outside the folder, a
// folder, or a temporary file.
TEST_F(ForeignFilesTest, EveryCallRefusesAKeyThatIsNotAFileNameInTheFolder) {
    const std::string badKeys[] = {
        "", "stuff.txt", "/", "/.txt", "/..txt", "/...txt", "/../escape.txt", "/sub/stuff.txt", "//stuff.txt",
        "/stuff", "/stuff.txt.tmp", "/stuff.txt/", std::string("/a\0b.txt", 8),
        // File names of 252 and 255 bytes: their temporary names cannot be.
        "/" + std::string(248, 'a') + ".txt", "/" + std::string(251, 'a') + ".txt"};
    for (const std::string& key : badKeys) {
        SCOPED_TRACE(testing::PrintToString(key));
        const std::function<void()> calls[] = {
            [&] { store.read(key); },
            [&] { store.write(key, "1"); },
            [&] { store.exists(key); },
            [&] { store.remove(key); },
        };
        for (const auto& call : calls) {
            EXPECT_THAT(failureOf(call), StartsWith("bad key \"")) << "the store took the key";
        }
    }
    EXPECT_THAT(entries(scratch.path()), ::testing::ElementsAre("data"));
    EXPECT_THAT(entries(folder()), IsEmpty());
}

TEST_F(ForeignFilesTest, AcceptsEveryKeyOfTheCatalogueAndOtherPlainNames) {
    const std::string longest = "/" + std::string(247, 'a') + ".txt";  // its temporary name: 255 bytes
    for (std::string_view key :
         {keys::modeCode, keys::bestTime[9], keys::selectedCar, std::string_view("/.hidden.txt"),
          std::string_view("/a.b c.txt"), std::string_view("/\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85.txt"),
          std::string_view(longest)}) {
        SCOPED_TRACE(key);
        store.write(key, "1");
        EXPECT_EQ(fileText(path(key)), "1");
    }
}

// A folder where a key's file belongs is the player's, not the store's: reads and writes of the key
// fail, naming it, and the folder stays where it is with everything in it, before and after a start.
TEST_F(ForeignFilesTest, AFolderAtAKeysPathIsNeverMovedAndEveryWriteOfItFailsChangingNothing) {
    fs::create_directory(path(keys::modeCode));
    putFile(path(keys::modeCode) + "/inside", "mine");

    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT(failureOf([&] { store.write(keys::modeCode, "1"); }),
                    StartsWith("write failed /stuff.txt: "));
        EXPECT_THAT(failureOf([&] { store.read(keys::modeCode); }), StartsWith("read failed /stuff.txt: "));
        EXPECT_TRUE(fs::is_directory(path(keys::modeCode)));
        EXPECT_EQ(fileText(path(keys::modeCode) + "/inside"), "mine");
        EXPECT_THAT(entries(folder()), ::testing::ElementsAre("stuff.txt"));
        FileSaveStore restarted(disk, folder(), keys::isRunKey);
        EXPECT_THAT(entries(folder()), ::testing::ElementsAre("stuff.txt"));
    }
    // Once the player moves it away, the key works again.
    fs::rename(path(keys::modeCode), scratch.path() + "/moved");
    FileSaveStore restarted(disk, folder(), keys::isRunKey);
    restarted.write(keys::modeCode, "1");
    EXPECT_EQ(fileText(path(keys::modeCode)), "1");
}

// A folder under a temporary file's name (as an older version could leave one) is kept by a start, and
// the writes of its key fail, saying what is in the way, and change nothing.
TEST_F(ForeignFilesTest, AFolderAtATemporaryNameIsKeptAndNamedByTheWritesOfItsKey) {
    putFile(path(keys::modeCode), "old");
    fs::create_directory(path(keys::modeCode) + ".tmp");
    putFile(path(keys::modeCode) + ".tmp/inside", "mine");
    FileSaveStore restarted(disk, folder(), keys::isRunKey);
    EXPECT_EQ(fileText(path(keys::modeCode) + ".tmp/inside"), "mine");

    EXPECT_THAT(failureOf([&] { restarted.write(keys::modeCode, "new"); }),
                ::testing::AllOf(StartsWith("write failed /stuff.txt: "), HasSubstr("stuff.txt.tmp")));
    EXPECT_EQ(fileText(path(keys::modeCode)), "old");
    EXPECT_EQ(restarted.read(keys::modeCode), "old");
    EXPECT_EQ(fileText(path(keys::modeCode) + ".tmp/inside"), "mine");
}

// Only a regular file is read: a pipe would block the game forever at its first read, and a link
// could lead anywhere. Writes leave such things alone too.
TEST_F(ForeignFilesTest, AKeyThatIsAPipeOrALinkFailsAtOnceAndIsLeftAlone) {
    putFile(scratch.path() + "/elsewhere", "theirs");
    ASSERT_EQ(::mkfifo(path(keys::modeCode).c_str(), 0600), 0);
    fs::create_symlink(scratch.path() + "/elsewhere", path(keys::paintColour));
    ::alarm(10);  // a read that blocks ends the test program instead of hanging it
    for (std::string_view key : {keys::modeCode, keys::paintColour}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(failureOf([&] { store.read(key); }),
                  "read failed " + std::string(key) + ": open: not a regular file");
        EXPECT_THAT(failureOf([&] { store.exists(key); }), StartsWith("read failed "));
        EXPECT_THAT(failureOf([&] { store.write(key, "1"); }),
                    StartsWith("write failed " + std::string(key) + ": "));
    }
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo(path(keys::modeCode)));
    EXPECT_TRUE(fs::is_symlink(path(keys::paintColour)));
    EXPECT_EQ(fileText(scratch.path() + "/elsewhere"), "theirs");
    EXPECT_THAT(entries(folder()), ::testing::ElementsAre("color.txt", "stuff.txt"));
}

// Whatever has the temporary file's name before a write (a link to another file, a second name of
// another file, a stale temporary file) goes; the write never reaches another file through it.
TEST_F(ForeignFilesTest, APlantedTemporaryFileCannotRedirectAWrite) {
    const std::string victim = scratch.path() + "/victim";
    const std::string temp = path(keys::modeCode) + ".tmp";
    const std::function<void()> plants[] = {
        [&] { fs::create_symlink(victim, temp); },
        [&] { fs::create_hard_link(victim, temp); },
        [&] { putFile(temp, "stale"); },
    };
    int round = 0;
    for (const auto& plant : plants) {
        SCOPED_TRACE(round);
        putFile(victim, "theirs");
        plant();
        const std::string text = "new" + std::to_string(round++);
        store.write(keys::modeCode, text);
        EXPECT_EQ(fileText(victim), "theirs");
        EXPECT_EQ(fileText(path(keys::modeCode)), text);
        EXPECT_THAT(entries(folder()), ::testing::ElementsAre("stuff.txt"));
    }
}

// A key holds at most 1 MiB: a larger file is never loaded, only reported, and a larger text is
// never written, since no later start could read it back.
TEST_F(ForeignFilesTest, AKeyOverOneMebibyteIsAReadFailureAndNeverWritten) {
    constexpr size_t limit = 1 << 20;
    putFile(path(keys::bestTime[0]), std::string(limit, '7'));
    EXPECT_EQ(store.read(keys::bestTime[0]).size(), limit);

    {
        std::ofstream(path(keys::bestTime[1]));
        fs::resize_file(path(keys::bestTime[1]), 100 << 20);  // sparse: no time to write it
    }
    putFile(path(keys::bestTime[2]), std::string(limit + 1, '7'));
    for (std::string_view key : {keys::bestTime[1], keys::bestTime[2]}) {
        EXPECT_EQ(failureOf([&] { store.read(key); }),
                  "read failed " + std::string(key) + ": larger than 1048576 bytes");
    }

    store.write(keys::modeCode, "old");
    EXPECT_EQ(failureOf([&] { store.write(keys::modeCode, std::string(limit + 1, '8')); }),
              "write failed /stuff.txt: larger than 1048576 bytes");
    EXPECT_EQ(store.read(keys::modeCode), "old");
    EXPECT_EQ(fileText(path(keys::modeCode)), "old");
}

// The menu reads the best times every frame. A huge best time is one short line a frame, never the
// whole text: a file over the limit is not even read, a text under it is quoted by its start.
TEST(ForeignFilesInTheGame, AHugeKeyMakesTheMenuLogShortLines) {
    const std::string key(keys::bestTime[0]);
    const struct {
        size_t size;
        std::string line;
    } cases[] = {
        {FileSaveStore::largestText,
         "recordtimsofmissions.onTick failed: not a number \"" + std::string(64, 'x') + "\u2026\""},
        {100 << 20, "recordtimsofmissions.onTick failed: read failed " + key + ": larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TestWorld world(true);
        world.store().write(keys::privacyAccepted, "1");
        world.open("firstmenu");
        world.frames(1);
        world.click("Menu/FirstRun/Start");
        world.frames(1);
        const std::string file = world.data().string() + key;
        std::ofstream(file, std::ios::binary)
            << std::string(std::min(c.size, FileSaveStore::largestText), 'x');
        fs::resize_file(file, c.size);  // beyond the limit sparse: no time spent writing it

        world.restart();
        world.open("firstmenu");
        world.frames(1);  // the privacy gate turns the menu on; its displays begin in the next frame
        const size_t before = world.log().size();
        world.frames(3);
        const std::vector<std::string> lines(world.log().begin() + static_cast<long>(before),
                                             world.log().end());
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 3);
        for (const std::string& line : lines) EXPECT_LT(line.size(), 200u);
    }
}

}  // namespace
}  // namespace carsim
