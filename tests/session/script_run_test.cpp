#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <tuple>

#include "app/game_registry.h"
#include "session/program.h"
#include "session/script_runner.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_components.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = R"({"objects": [
    {"name": "Clock", "label": "00:00"},
    {"name": "Button", "button": ["Logic:Probe.ping"]},
    {"name": "Logic", "components": [{"class": "Probe", "Name": "p"}]}]})";
constexpr const char* kBrokenScene = R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})";
constexpr const char* kAudioScene =
    R"({"objects": [{"name": "Sound", "components": [{"class": "Tone", "Value": 0.5}]}]})";

// A scene whose probe logs a line of about `bytes` bytes when it is created and in every frame.
std::string chattyScene(size_t bytes) {
    return R"({"objects": [{"name": "Logic", "components": [{"class": "Probe", "Ticks": true, "Name": ")" +
           std::string(bytes, 'x') + R"("}]}]})";
}

// A script and its scenes in a scratch folder, run by the runner as `carsim run` would.
class ScriptRun {
public:
    ScriptRun() {
        fs::create_directories(scenes());
        std::ofstream(scenes() / "fixture.json") << kScene;
        std::ofstream(scenes() / "fixture-broken.json") << kBrokenScene;
        std::ofstream(scenes() / "fixture-audio.json") << kAudioScene;
        registerGame(registry_);
        registerTestComponents(registry_);
    }
    fs::path root() const { return folder_.path(); }
    fs::path scenes() const { return root() / "scenes"; }
    fs::path script() const { return root() / "test.script"; }
    fs::path data() const { return root() / "data"; }

    void write(const std::string& text) const { std::ofstream(script()) << text; }
    void writeScene(const std::string& name, const std::string& text) const {
        std::ofstream(scenes() / (name + ".json")) << text;
    }
    int run(std::string& output) const { return run(output, script()); }
    int run(std::string& output, const fs::path& script) const {
        ScriptRunOptions options;
        options.script = script;
        options.dataFolder = data();
        options.ownFolder = data().string() + "-own";
        options.contentFolder = fs::path(CARSIM_SOURCE_DIR) / "content";
        options.sceneFolders = {scenes(), options.contentFolder / "scenes"};
        std::ostringstream out;
        const int code = runScript(registry_, options, out);
        output = out.str();
        return code;
    }
    // Where the expected output says SCRIPT or SCENES, the folders of this run.
    std::string expand(std::string text) const {
        for (auto [word, path] : {std::pair{"SCRIPT", script().string()}, {"SCENES", scenes().string()}})
            for (size_t at; (at = text.find(word)) != std::string::npos;)
                text.replace(at, strlen(word), path);
        return text;
    }

private:
    ScratchFolder folder_;
    Registry registry_;
};

struct RunCase {
    const char* what;
    const char* script;
    int exitCode;
    const char* output;
};
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.what;
}

class ScriptRunOutcome : public ::testing::TestWithParam<RunCase> {};

TEST_P(ScriptRunOutcome, ExitsAndReportsAsDocumented) {
    const RunCase& c = GetParam();
    ScriptRun run;
    run.write(c.script);
    std::string output;
    EXPECT_EQ(run.run(output), c.exitCode);
    EXPECT_EQ(output, run.expand(c.output));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ScriptRunOutcome,
    ::testing::Values(
        RunCase{"passes", "scene fixture\nframes 2\n\n# done\nexpect-scene fixture\n", 0,
                "script passed: 3 commands, 2 frames\n"},
        RunCase{"malformed lines", "scene fixture\nframez 2\nframes x\nexpect-label Clock\n", 2,
                "SCRIPT:2: unknown command \"framez\"\n"
                "SCRIPT:3: frames needs a whole number, got \"x\"\n"
                "SCRIPT:4: expect-label takes 2 arguments (PATH TEXT), got 1\n"},
        RunCase{"failed check", "scene fixture\n# the clock\nexpect-label Clock \"01:00\"\nframes 1\n", 1,
                "SCRIPT:3: expect-label Clock \"01:00\"\n  expected: \"01:00\"\n  actual:   \"00:00\"\n"},
        RunCase{"press of a button that is off", "scene fixture\nturn Button off\npress Button\n", 1,
                "SCRIPT:3: press Button\n  expected: button Button can be clicked\n  actual:   it is off\n"},
        RunCase{
            "until-scene runs out", "scene fixture\nuntil-scene elsewhere 3\n", 1,
            "SCRIPT:2: until-scene elsewhere 3\n  expected: scene elsewhere\n  actual:   scene fixture\n"},
        RunCase{
            "the log cursor survives a restart",
            "scene fixture\nexpect-log p.onCreate\nrestart\nexpect-no-log p.onBegin\nexpect-log p.onCreate\n",
            1,
            "SCRIPT:5: expect-log p.onCreate\n  expected: a log line \"p.onCreate\"\n  actual:   none after "
            "line 1\n"},
        RunCase{"unknown scene", "frames 1\nscene nowhere\n", 1,
                "SCRIPT:2: scene nowhere\n  error: unknown scene \"nowhere\"\n"},
        RunCase{"broken scene", "scene fixture-broken\n", 1,
                "SCRIPT:1: scene fixture-broken\n"
                "  error: SCENES/fixture-broken.json:1:44: object \"A\": class: unknown class \"Nope\"\n"},
        RunCase{
            "path that leads nowhere", "scene fixture\nturn Missing on\n", 1,
            "SCRIPT:2: turn Missing on\n  error: the path \"Missing\" leads nowhere in scene \"fixture\"\n"},
        RunCase{"no scene open", "expect-on Clock\n", 1,
                "SCRIPT:1: expect-on Clock\n  error: no scene is open\n"},
        RunCase{"a shaped text that differs", "expect-shape ab ba\n", 1,
                "SCRIPT:1: expect-shape ab ba\n  expected: \"ba\"\n  actual:   \"ab\"\n"},
        RunCase{"an empty audio block runs the handlers and moves no clock",
                "scene fixture-audio\naudio 0 2\naudio 2 1\nexpect-sample 1 0.5\nframes 1\n"
                "expect-log \"block 0 2 at 0\"\nexpect-log \"block 2 1 at 0\"\n",
                0, "script passed: 7 commands, 1 frames\n"},
        RunCase{"an audio block too large to allocate", "scene fixture\naudio 100000000 100\n", 2,
                "SCRIPT:2: audio allows at most 65536 for FRAMES, got \"100000000\"\n"
                "SCRIPT:2: audio allows at most 8 for CHANNELS, got \"100\"\n"},
        RunCase{
            "a drive with nothing to drive", "scene fixture\ndrive 0.5\n", 1,
            "SCRIPT:2: drive 0.5\n  error: drive: scene \"fixture\" has no active course or no active car "
            "tagged \"Player\"\n"},
        RunCase{
            "a drive while game time stands still", "scene fixture\ndelta 0\ndrive 1\n", 1,
            "SCRIPT:3: drive 1\n  error: drive: game time has stood still for 1000 frames (speed factor or "
            "delta 0)\n"}));

// A malformed script is refused before its first line runs: the fixture key is never written.
TEST(ScriptRunMalformed, RunsNothing) {
    ScriptRun run;
    run.write("set-key /ran.txt 1\nframes -1\n");
    std::string output;
    EXPECT_EQ(run.run(output), 2);
    EXPECT_FALSE(fs::exists(run.data() / "ran.txt"));
}

// A key that climbs out of the data folder is malformed: nothing outside the folder is read, written
// or removed, and the data folder stays a folder.
TEST(ScriptRunMalformed, KeyOutsideTheDataFolder) {
    for (const char* line : {"delete-key /../victim.txt", "set-key /../planted.txt x",
                             "set-key sibling.txt x", "set-key \"\" x", "expect-key /../victim.txt x",
                             "expect-no-key /../victim.txt", "expect-own-key /../../victim.txt x"}) {
        ScriptRun run;
        std::ofstream(run.root() / "victim.txt") << "secret";
        run.write(std::string("set-key /ran.txt 1\n") + line + "\n");
        std::string output;
        EXPECT_EQ(run.run(output), 2) << line;
        EXPECT_THAT(output, ::testing::StartsWith(run.expand("SCRIPT:2: "))) << line;
        EXPECT_THAT(output, ::testing::Not(::testing::HasSubstr("secret"))) << line;
        std::ifstream victim(run.root() / "victim.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "secret") << line;
        EXPECT_FALSE(fs::exists(run.root() / "planted.txt")) << line;
        EXPECT_FALSE(fs::exists(run.root() / "datasibling.txt")) << line;
        EXPECT_FALSE(fs::exists(run.data())) << line;
    }
}

// Only a regular file is read as a script; a folder, a FIFO or a device is refused at once.
TEST(ScriptRunUnreadable, ScriptThatIsNoRegularFile) {
    ScriptRun run;
    fs::create_directories(run.root() / "folder.script");
    ASSERT_EQ(::mkfifo((run.root() / "fifo.script").c_str(), 0600), 0);
    for (auto [script, problem] : {std::pair{run.root() / "folder.script", "it is a folder"},
                                   {run.root() / "fifo.script", "it is not a regular file"},
                                   {fs::path("/dev/null"), "it is not a regular file"},
                                   {run.root() / "missing.script", "there is no such file"}}) {
        std::string output;
        EXPECT_EQ(run.run(output, script), 2) << script;
        EXPECT_EQ(output, "carsim run: cannot read the script " + script.string() + ": " + problem + "\n");
    }
}

// A key's path that holds a folder, a FIFO or a link is no key's file, as the store reads it: every
// check of it fails, and says so.
TEST(ScriptRunUnreadable, KeyThatIsNoRegularFile) {
    constexpr const char* notRegular = "the key's file cannot be read: open: not a regular file";
    for (auto [line, actual] : {std::pair{"expect-key /folder.txt \"\"", notRegular},
                                {"expect-no-key /folder.txt", notRegular},
                                {"expect-key /fifo.txt \"\"", notRegular},
                                {"expect-own-key /fifo.txt \"\"", notRegular},
                                {"expect-key /link.txt linked", notRegular},
                                {"expect-no-key /link.txt", notRegular}}) {
        ScriptRun run;
        fs::create_directories(run.data() / "folder.txt");
        fs::create_directories(run.data().string() + "-own");
        ASSERT_EQ(::mkfifo((run.data() / "fifo.txt").c_str(), 0600), 0);
        ASSERT_EQ(::mkfifo((run.data().string() + "-own/fifo.txt").c_str(), 0600), 0);
        std::ofstream(run.root() / "linked.txt") << "linked";
        fs::create_symlink(run.root() / "linked.txt", run.data() / "link.txt");
        run.write(std::string(line) + "\n");
        std::string output;
        EXPECT_EQ(run.run(output), 1) << line;
        EXPECT_THAT(output, ::testing::HasSubstr("  actual:   " + std::string(actual) + "\n")) << line;
    }
}

// Standard error goes nowhere while it lives: a chatty run would fill the test's output.
class QuietStandardError {
public:
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStandardError() {
        std::cerr.flush();
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// A line longer than the log keeps is kept cut, with a note of how much was cut, and is matched so.
TEST(ScriptRunLog, KeepsALongLineCut) {
    ScriptRun run;
    run.writeScene("chatty", chattyScene(5000));
    // 5000 bytes of name and ".onCreate" are 5009 bytes, 913 more than a line keeps.
    const std::string kept = std::string(4096, 'x') + " [cut: 913 more bytes]";
    run.write("scene chatty\nexpect-log \"" + kept + "\"\nexpect-no-log onCreate\n");
    std::string output;
    EXPECT_EQ(run.run(output), 0) << output;
}

// A component that logs a long line every frame does not grow the log without bound: the oldest lines
// go, a check can no longer match them, and the cursor still counts every line of the run.
TEST(ScriptRunLog, DropsTheOldestLinesBeyondItsBound) {
    const std::string probe(4000, 'x');
    const std::string created = "expect-log \"" + probe + ".onCreate\"\n";
    // onCreate, onBegin and 1100 ticks make 1102 lines of about 4 KB: the oldest 57 do not fit in 4 MiB.
    for (auto [script, status, shown] :
         {std::tuple{"scene chatty\n" + created + "frames 1100\nexpect-log \"" + probe + ".onTick 1100\"\n",
                     0, "script passed: 4 commands, 1100 frames\n"},
          {"scene chatty\nframes 1100\n" + created, 1,
           "  actual:   none after line 0 (lines 1 to 57 were dropped to keep the log bounded)\n"}}) {
        ScriptRun run;
        run.writeScene("chatty", chattyScene(probe.size()));
        run.write(script);
        std::string output;
        {
            QuietStandardError quiet;
            EXPECT_EQ(run.run(output), status);
        }
        EXPECT_THAT(output, ::testing::EndsWith(shown));
    }
}

// The program passes the runner's verdict on as its exit status.
TEST(ScriptRunProgram, ExitStatusOfCarsimRun) {
    for (auto [script, status] : {std::pair{"scene fixture\nexpect-scene fixture\n", 0},
                                  {"scene fixture\nexpect-scene other\n", 1},
                                  {"frames\n", 2}}) {
        ScriptRun run;
        run.write(script);
        const std::string command = std::string(CARSIM_EMULATOR " " CARSIM_TEST_BINARY_DIR) +
                                    "/carsim_testing run " + run.script().string() + " --data " +
                                    run.data().string() + " --scenes " + run.scenes().string() +
                                    " > /dev/null 2>&1";
        const int result = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(result)) << script;
        EXPECT_EQ(WEXITSTATUS(result), status) << script;
    }
}

}  // namespace
}  // namespace carsim
