/*
 * Runs short session scripts and compares both the exit code and the complete output with what is
 * expected. A ScriptRun holds the scratch folder, the scenes and the registry for one script;
 * write() has to come before run(), which hands the script to runScript and collects its report.
 * The table of cases covers success (0), a failed check or an error while running (1) and a
 * malformed script (2). The last test starts the built program through the shell to see the same
 * three codes as its exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "app/script_runner.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_components.h"

namespace carsim {
namespace {

namespace fs = std::filesystem;

// The cases depend on these values: the clock's \"00:00\" is the actual text in the failed check,
// and the probe's name \"p\" is the prefix of the log lines they look for, such as p.onCreate.
constexpr const char* kScene = R"({"objects": [
    {"name": "Clock", "label": "00:00"},
    {"name": "Button", "button": ["Logic:Probe.ping"]},
    {"name": "Logic", "components": [{"class": "Probe", "Name": "p"}]}]})";
// Valid JSON with a class that is not registered, so the failure comes from reading the scene's
// objects and not from parsing the file.
constexpr const char* kBrokenScene = R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})";

// A script and its scenes in a scratch folder, run by the runner as `carsim run` would.
class ScriptRun {
public:
    ScriptRun() {
        // An output stream does not create missing folders, so this must come before the two scene
        // files are written.
        fs::create_directories(scenes());
        std::ofstream(scenes() / "fixture.json") << kScene;
        std::ofstream(scenes() / "fixture-broken.json") << kBrokenScene;
        registerGame(registry_);
        registerTestComponents(registry_);
    }
    fs::path root() const { return folder_.path(); }
    fs::path scenes() const { return root() / "scenes"; }
    fs::path script() const { return root() / "test.script"; }
    fs::path data() const { return root() / "data"; }

    // Replaces any earlier script, and the temporary stream closes at once, so run() reads a
    // complete file.
    void write(const std::string& text) const { std::ofstream(script()) << text; }
    int run(std::string& output) const {
        ScriptRunOptions options;
        options.script = script();
        options.dataFolder = data();
        // A sibling of the data folder, not a folder inside it, so the two sets of files stay
        // apart.
        options.ownFolder = data().string() + "-own";
        options.contentFolder = fs::path(CARSIM_SOURCE_DIR) / "content";
        // Scripts can open the fixture scenes as well as the game's own.
        options.sceneFolders = {scenes(), options.contentFolder / "scenes"};
        std::ostringstream out;
        const int code = runScript(registry_, options, out);
        output = out.str();
        return code;
    }
    // Where the expected output says SCRIPT or SCENES, the folders of this run.
    std::string expand(std::string text) const {
        // Replaces each occurrence until none is left: \"SCRIPT:2: ...\" becomes the script's full
        // path followed by \":2: ...\". The search starts over from the beginning each time, so it
        // ends only if the path does not contain the word; case matters, and test.script does not
        // match SCRIPT.
        for (auto [word, path] : {std::pair{"SCRIPT", script().string()}, {"SCENES", scenes().string()}})
            for (size_t at; (at = text.find(word)) != std::string::npos;)
                text.replace(at, strlen(word), path);
        return text;
    }

private:
    ScratchFolder folder_;
    Registry registry_;
};

// One row of the table. The output is a template in which SCRIPT and SCENES stand for this run's
// paths, which are not known until the scratch folder exists.
struct RunCase {
    const char* what;
    const char* script;
    int exitCode;
    const char* output;
};
// GoogleTest finds this function by its name and argument type and uses it to describe a failing
// case; without it the parameter would be printed as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.what;
}

class ScriptRunOutcome : public ::testing::TestWithParam<RunCase> {};

// The output is matched in full, so an additional or missing line fails the case just as a wrong
// one does.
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
                "  error: SCENES/fixture-broken.json: object \"A\": class: unknown class \"Nope\"\n"},
        RunCase{
            "path that leads nowhere", "scene fixture\nturn Missing on\n", 1,
            "SCRIPT:2: turn Missing on\n  error: the path \"Missing\" leads nowhere in scene \"fixture\"\n"},
        RunCase{"no scene open", "expect-on Clock\n", 1,
                "SCRIPT:1: expect-on Clock\n  error: no scene is open\n"},
        RunCase{"a shaped text that differs", "expect-shape ab ba\n", 1,
                "SCRIPT:1: expect-shape ab ba\n  expected: \"ba\"\n  actual:   \"ab\"\n"}));

// A malformed script is refused before its first line runs: the fixture key is never written.
TEST(ScriptRunMalformed, RunsNothing) {
    ScriptRun run;
    // The first line is valid and the second is not, so a runner that executed lines while reading
    // them would leave ran.txt behind.
    run.write("set-key /ran.txt 1\nframes -1\n");
    std::string output;
    EXPECT_EQ(run.run(output), 2);
    EXPECT_FALSE(fs::exists(run.data() / "ran.txt"));
}

// The program passes the runner's verdict on as its exit status.
TEST(ScriptRunProgram, ExitStatusOfCarsimRun) {
    // The third script is malformed because frames lacks its number.
    for (auto [script, status] : {std::pair{"scene fixture\nexpect-scene fixture\n", 0},
                                  {"scene fixture\nexpect-scene other\n", 1},
                                  {"frames\n", 2}}) {
        ScriptRun run;
        run.write(script);
        // The paths go into the shell command unquoted, so they must not contain spaces. The
        // output is discarded because only the status is under test here.
        const std::string command = std::string(CARSIM_TEST_BINARY_DIR) + "/carsim_testing run " +
                                    run.script().string() + " --data " + run.data().string() + " --scenes " +
                                    run.scenes().string() + " > /dev/null 2>&1";
        const int result = std::system(command.c_str());
        // std::system returns a wait status, not the exit code itself, and WEXITSTATUS has a
        // meaning only when the process ended normally.
        ASSERT_TRUE(WIFEXITED(result)) << script;
        EXPECT_EQ(WEXITSTATUS(result), status) << script;
    }
}

}  // namespace
}  // namespace carsim
