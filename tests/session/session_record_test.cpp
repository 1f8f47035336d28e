#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "catalogue/keys.h"
#include "session/autopilot.h"
#include "session/session_recorder.h"
#include "tests/support/replay.h"

namespace carsim {
namespace {

constexpr float kDelta = 1.0f / 60.0f;

// A player without a window: the steps of the desktop's frame in its order (clicks, the drive input,
// the frame), each told to the recorder as the desktop tells it, with the autopilot's hands on the car.
class RecordedPlayer {
public:
    RecordedPlayer(TestWorld& world, SessionRecorder& recorder) : world_(world), recorder_(recorder) {}

    void press(std::string_view path) {
        world_.click(path);
        recorder_.pressed(world_.object(path).path());
    }
    void frame() {
        Engine& engine = world_.engine();
        const DriveInput input =
            autopilot_.decide(*engine.scene(), engine.playerCar()).value_or(DriveInput{});
        if (input.throttle != driving_.throttle || input.brake != driving_.brake ||
            input.steer != driving_.steer) {
            driving_ = input;
            engine.setDriveInput(input);
            recorder_.drove(0, input);
        }
        recorder_.frame(kDelta);
        engine.runFrame(kDelta);
    }
    // Frames until the object at `path` is on (a button shows) or the scene is `scene`.
    void until(const std::function<bool()>& done, const std::string& what) {
        for (int frames = 0; !done(); ++frames) {
            ASSERT_LT(frames, 6000) << "waited in vain for " << what << " in " << world_.engine().sceneName();
            frame();
        }
    }
    void untilOn(const std::string& path) {
        until(
            [&] {
                Node* node = world_.engine().scene()->find(path);
                return node && node->isActive();
            },
            path);
    }
    void untilScene(const std::string& scene) {
        until([&] { return world_.engine().sceneName() == scene; }, scene);
    }

private:
    TestWorld& world_;
    SessionRecorder& recorder_;
    Autopilot autopilot_;
    DriveInput driving_;
};

// Every story mission driven to its goal, one after the other from the first start, in a session
// recorded as carsim play --record records it: its replay comes to the same wins, best times and star
// counts (the record ends by checking every key).
TEST(SessionRecord, TheStoryDrivenToEachGoalReplaysToTheSameWinsBestTimesAndStars) {
    TestWorld world(true);
    const auto record = std::filesystem::path(world.data().string() + "-story.script");
    SessionRecorder recorder(record, world.engine(), world.data(), {}, std::cerr);
    RecordedPlayer player(world, recorder);
    world.open("loadingmenu");
    player.untilOn("Privacy/Accept");
    player.press("Privacy/Accept");
    player.untilOn("Menu/FirstRun/Start");
    player.press("Menu/FirstRun/Start");
    player.untilOn("Menu/Story/Mission1");
    player.press("Menu/Story/Mission1");
    for (int mission = 1; mission <= 10; ++mission) {
        player.untilScene("missionwin" + std::to_string(mission));
        player.frame();  // the win scene's first frame stores the win
        if (mission < 10) player.press("Screen/Next");
    }
    recorder.finish();
    EXPECT_EQ(world.store().read(keys::storyProgress), "10");
    std::ifstream in(record);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (size_t mission = 0; mission < 10; ++mission)
        for (const auto& best : {keys::bestTime[mission], keys::bestStars[mission]}) {
            const std::string saved(world.store().read(best));
            EXPECT_NE(saved, "0") << best;
            EXPECT_NE(text.find("expect-key " + std::string(best) + " \"" + saved + "\""), std::string::npos)
                << best << " is not checked";
        }

    expectReplays(record, world);
}

// A record that is not a regular file is refused at once: a pipe would hold the game in its open
// until something read it.
TEST(SessionRecord, ARecordThatIsNoRegularFileIsRefusedAtOnce) {
    TestWorld world;
    const std::filesystem::path pipe = world.data().string() + "-record.fifo", folder = world.data();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& file : {pipe, folder, std::filesystem::path("/dev/null")}) {
        try {
            SessionRecorder(file, world.engine(), world.data(), {}, std::cerr);
            ADD_FAILURE() << "took " << file;
        } catch (const std::runtime_error& refusal) {
            EXPECT_THAT(refusal.what(),
                        ::testing::StartsWith("cannot write the record " + file.string() + ": "));
        }
    }
    std::filesystem::remove(pipe);
}

// A disk that fills up is told as the record stops growing, not at the session's end.
TEST(SessionRecordDeathTest, AWriteThatFailsIsToldWhenItHappens) {
    TestWorld world;
    const std::filesystem::path record = world.data().string() + "-full.script";
    const auto recordOnAFullDisk = [&] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::ostringstream problems;
        SessionRecorder recorder(record, world.engine(), world.data(), {}, problems);
        for (int frame = 0; frame < 5000 && problems.str().empty(); ++frame)
            recorder.frame(1.0f + static_cast<float>(frame));  // a new delta: one line each
        std::cerr << problems.str();
        std::_Exit(problems.str().empty() ? 1 : 0);
    };
    EXPECT_EXIT(recordOnAFullDisk(), ::testing::ExitedWithCode(0), "cannot write the record .* any more");
}

}  // namespace
}  // namespace carsim
