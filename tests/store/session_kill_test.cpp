// Kills real game sessions at random moments, many times: the first-run set-up, which writes 77 keys
// in one frame, most of them durable, and story mission runs, which rewrite their run keys every
// frame and store their bests at the win. After every kill each key holds its old or its new whole
// text, and a start leaves no temporary file. CARSIM_KILLS sets the kills of each storm.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/game_registry.h"
#include "catalogue/keys.h"
#include "engine/file_save_store.h"
#include "engine/posix_file_system.h"
#include "flow/starting_keys.h"
#include "session/program.h"
#include "tests/store/kill_storm.h"
#include "tests/support/scratch_folder.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;

struct SessionSetup {
    std::string data, own, scenes, journal;
    unsigned seed = 0;
    // Above 0: the mission session reports its start as its nth write of a key begins, so that a
    // kill a moment later lands in or just after that write.
    int aimAtWrite = 0;
    // Above 0: the set-up session kills itself as its nth write of a key begins, the writes before
    // it whole, nothing of it on the disk; and no session syncs.
    int dieAtWrite = 0;
};

// The game as the program runs it, on the journaling seam, with the content's scenes and one
// fixture scene that holds the menu's buttons.
class GameSession {
public:
    explicit GameSession(const SessionSetup& setup)
        : files_(posix_, setup.journal),
          library_({setup.scenes, fs::path(CARSIM_SOURCE_DIR) / "content" / "scenes"}),
          log_(1000, false) {
        files_.skipSyncs = setup.dieAtWrite > 0;
        registerGame(registry_);
        program_ = std::make_unique<Program>(
            ProgramSetup{registry_, library_, log_, files_, setup.data, setup.own, {}, {}});
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) program_->engine().runFrame(0.25f);
    }
    // The first-run panel's button, whose action runs in the next frame.
    void pressFirstRunStart() {
        Engine& engine = program_->engine();
        engine.openScene("session-buttons");
        ComponentSlot* buttons = engine.scene()->find("Logic")->componentOfClass("BUTTONS");
        engine.call(*buttons, *buttons->info->action("firstpanel"));
    }
    void drive(std::string_view trigger) {
        Scene& scene = *program_->engine().scene();
        program_->engine().enter(*scene.find(trigger), *scene.firstTagged("Player"));
    }
    Engine& engine() { return program_->engine(); }
    FileSaveStore& store() { return program_->store(); }
    JournalingFileSystem& files() { return files_; }
    const Log& log() const { return log_; }

private:
    PosixFileSystem posix_;
    JournalingFileSystem files_;
    Registry registry_;
    SceneLibrary library_;
    Log log_;
    std::unique_ptr<Program> program_;
};

void report(int pipe, const char* mark) {
    if (::write(pipe, mark, 1) != 1) ::_exit(1);
}

// The child of the set-up storm: the one frame of the first-run set-up, then nothing.
void setUpSession(int pipe, const void* context) {
    const auto& setup = *static_cast<const SessionSetup*>(context);
    GameSession game(setup);
    if (setup.dieAtWrite > 0)
        game.files().onWriteBegins = [left = setup.dieAtWrite]() mutable {
            if (--left == 0) ::raise(SIGKILL);
        };
    game.pressFirstRunStart();
    report(pipe, "b");
    game.frames(1);
    report(pipe, "d");
    for (;;) ::pause();
}

// The child of the mission storm: mission 1 run after run, each from the start line through three
// stars to the finish line, a random number of frames apart; the first session sets the game up.
void missionSession(int pipe, const void* context) {
    const auto& setup = *static_cast<const SessionSetup*>(context);
    GameSession game(setup);
    if (!game.store().exists(keys::modeCode)) {
        game.pressFirstRunStart();
        game.frames(1);
    }
    std::mt19937 random(setup.seed);
    std::uniform_int_distribution<int> pause(1, 40);
    if (setup.aimAtWrite > 0) {
        game.files().onWriteBegins = [pipe, left = setup.aimAtWrite]() mutable {
            if (--left == 0) report(pipe, "b");
        };
    } else {
        report(pipe, "b");
    }
    for (bool first = true;; first = false) {
        game.engine().openScene("mission1");
        game.frames(1);
        game.drive("StartLine");
        game.frames(pause(random));  // the run's time, rewritten every frame
        for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"}) game.drive(star);
        game.frames(pause(random));
        game.drive("FinishLine");
        game.frames(3);  // the bests, and the progress in the win scene
        if (first && setup.aimAtWrite == 0) report(pipe, "d");  // an aimed session reports its start only
    }
}

class SessionKillTest : public ::testing::Test {
protected:
    SessionKillTest() {
        setup.data = scratch.path() + "/data";
        setup.own = scratch.path() + "/data-own";
        setup.scenes = scratch.path() + "/scenes";
        setup.journal = scratch.path() + "/journal";
        for (const auto& folder : {setup.data, setup.own, setup.scenes}) fs::create_directories(folder);
        std::ofstream(setup.scenes + "/session-buttons.json")
            << R"({"objects": [{"name": "Logic", "components": [{"class": "BUTTONS"}]}]})";
    }

    Snapshot keys() const { return snapshot({setup.data, setup.own}); }

    // After a kill: every key old or new and whole, and nothing temporary left once a store starts.
    ::testing::AssertionResult survived(const Snapshot& before) {
        leftovers += temporaryFiles(setup.data) + temporaryFiles(setup.own);
        if (auto whole = everyKeyOldOrNew(before, readJournal(setup.journal), keys(), tally); !whole)
            return whole;
        PosixFileSystem disk;
        FileSaveStore data(disk, setup.data, keys::isRunKey);
        FileSaveStore own(disk, setup.own, keys::isRunKey);
        if (const int left = temporaryFiles(setup.data) + temporaryFiles(setup.own); left > 0)
            return ::testing::AssertionFailure() << left << " temporary files after a start";
        return ::testing::AssertionSuccess();
    }

    void summarise(const char* storm, int kills) const {
        std::cout << "[ kills    ] " << kills << " kills of " << storm << " survived: " << tally.keysWritten
                  << " keys written, " << tally.keysCaught << " caught mid-write and old, " << leftovers
                  << " temporary files left for the start\n";
    }

    ScratchFolder scratch;
    SessionSetup setup;
    StormTally tally;
    int leftovers = 0;
};

TEST_F(SessionKillTest, TheFirstRunSetUpKilledAtAnyMomentLeavesEveryKeyOldOrNew) {
    // A whole set-up first: how long it takes, and which keys it writes.
    const KillResult whole = killDuring(setUpSession, &setup, -1);
    ASSERT_TRUE(whole.finished && whole.killed);
    std::vector<std::string> written;
    for (const auto& entry : readJournal(setup.journal)) written.push_back(entry.path);
    ASSERT_GE(written.size(), 77u);
    const long span = static_cast<long>(whole.beganToKill * 1.25e6);

    std::mt19937 random(5);
    std::uniform_int_distribution<long> delay(0, span);
    const int kills = killCount(30);
    for (int kill = 0; kill < kills; ++kill) {
        // Some keys missing, the others holding a text the set-up will replace.
        for (const auto& path : written) {
            if (random() % 3 == 0) {
                fs::remove(path);
            } else {
                std::ofstream(path, std::ios::binary) << "seed " << kill;
            }
        }
        const Snapshot before = keys();
        ASSERT_TRUE(killDuring(setUpSession, &setup, delay(random)).killed) << "kill " << kill;
        ASSERT_TRUE(survived(before)) << "kill " << kill;
    }
    EXPECT_GT(tally.keysCaught, 0);
    EXPECT_GT(leftovers, 0);
    summarise("the first-run set-up", kills);
}

// Mission 1 driven from the start line through its three stars to the finish line.
void winMissionOne(GameSession& game) {
    game.engine().openScene("mission1");
    game.frames(1);
    game.drive("StartLine");
    game.frames(4);
    for (const char* star : {"Stars/Star1", "Stars/Star2", "Stars/Star3"}) game.drive(star);
    game.frames(4);
    game.drive("FinishLine");
    game.frames(3);
}

// A kill between any two writes of the set-up, on a first run: the next start either finds no gate's
// key (the first-run panel shows, and the player's press does the set-up again) or every starting
// key. Either way mission 1 then counts its stars and stores its bests.
TEST_F(SessionKillTest, TheFirstRunSetUpKilledBetweenAnyTwoWritesIsDoneAgainOrWhole) {
    int panelsAgain = 0;
    for (int write = 1; write <= static_cast<int>(startingKeyCount()); ++write) {
        SCOPED_TRACE("killed as write " + std::to_string(write) + " began");
        fs::remove_all(setup.data);
        setup.dieAtWrite = write;
        ASSERT_TRUE(killDuring(setUpSession, &setup, -1).killed);
        ASSERT_EQ(temporaryFiles(setup.data), 0);  // the write it died at had not begun on the disk

        GameSession game(setup);
        if (!game.store().exists(kSetUpDoneKey)) {
            ++panelsAgain;
            game.pressFirstRunStart();
            game.frames(1);
        }
        forEachStartingKey([&](const StartingKeys& row, std::string_view key, std::size_t) {
            ASSERT_TRUE(game.store().exists(key)) << key;
            EXPECT_EQ(game.store().read(key), row.start) << key;
        });
        const size_t setUpLines = game.log().lines().size();  // a first menu misses its keys, as it should
        winMissionOne(game);
        EXPECT_EQ(game.store().read(keys::bestStars[0]), "3");
        EXPECT_NE(game.store().read(keys::bestTime[0]), "0");
        EXPECT_NE(game.store().read(keys::storyProgress), "0");
        for (size_t i = setUpLines; i < game.log().lines().size(); ++i)
            EXPECT_EQ(game.log().lines()[i].find("missing key"), std::string::npos) << game.log().lines()[i];
    }
    // The gate's key is the last write: every kill but none found the set-up whole.
    EXPECT_EQ(panelsAgain, static_cast<int>(startingKeyCount()));
    std::cout << "[ kills    ] " << startingKeyCount()
              << " kills, one before each write of the set-up: " << panelsAgain
              << " showed the first-run panel again, each then won mission 1 with its stars\n";
}

TEST_F(SessionKillTest, MissionRunsKilledAtAnyMomentLeaveEveryKeyOldOrNew) {
    // One whole run first, to learn how long a run takes on this machine (and to set the game up):
    // the kills then fall anywhere in the first three runs, however fast or loaded the machine is.
    const KillResult whole = killDuring(missionSession, &setup, -1);
    ASSERT_TRUE(whole.finished && whole.killed);
    const long span = static_cast<long>(whole.beganToKill * 3e6);
    std::mt19937 random(11);
    std::uniform_int_distribution<long> delay(0, span);
    // Every other kill is aimed at one of the first writes of the run keys, whose few calls a kill at
    // any moment would seldom find in a slowed program.
    std::uniform_int_distribution<int> aimAt(1, 40);
    std::uniform_int_distribution<long> soonAfter(0, 300);
    const int kills = killCount(40);
    for (int kill = 0; kill < kills; ++kill) {
        const Snapshot before = keys();
        setup.seed = static_cast<unsigned>(kill);
        const bool aimed = kill % 2 == 1;
        setup.aimAtWrite = aimed ? aimAt(random) : 0;
        ASSERT_TRUE(killDuring(missionSession, &setup, aimed ? soonAfter(random) : delay(random)).killed)
            << "kill " << kill;
        ASSERT_TRUE(survived(before)) << "kill " << kill;
    }
    // The runs did write: the run time and the best time of mission 1 among them.
    const Snapshot after = keys();
    EXPECT_NE(after.at(setup.data + std::string(keys::runTime[0])), "0");
    EXPECT_NE(after.at(setup.data + std::string(keys::bestTime[0])), "0");
    EXPECT_GT(tally.keysCaught, 0);
    EXPECT_GT(leftovers, 0);
    summarise("mission runs", kills);
}

}  // namespace
}  // namespace carsim
