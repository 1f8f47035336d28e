/*
 * Feeds script text to parseScript and examines the commands and errors it returns; no command is
 * run. One parameterised suite holds single lines that must parse, with their expected name and
 * arguments, and another holds scripts with exactly one error, with its line and full message. The
 * remaining tests cover what these can't: several errors from one line, and good and bad lines
 * mixed in one script. Message texts are compared in full, so a change of wording in the parser
 * needs the same change here.
 */
#include "session/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace carsim {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using namespace std::string_literals;

// One script line and what it must become. The arguments are the texts left after quotes and
// escapes are resolved, still unconverted: "+2.5" keeps its plus sign.
struct GoodLine {
    const char* line;
    const char* name;
    std::vector<std::string> args;
};
// GoogleTest finds this by the argument's type and shows the line itself in a failure. It has to
// stay in the namespace of GoodLine to be found.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.line;
}

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, ParsesIntoNameAndUnescapedArguments) {
    const GoodLine& c = GetParam();
    ParsedScript script = parseScript(c.line);
    // The message after the check is evaluated only when it fails, so front() is never called on
    // an empty list.
    ASSERT_THAT(script.errors, IsEmpty()) << script.errors.front().message;
    ASSERT_EQ(script.commands.size(), 1u);
    const ScriptCommand& command = script.commands.front();
    EXPECT_EQ(command.line, 1);
    // The source is the whole line as written, including blanks and comment, even though the name
    // and arguments are stripped of them.
    EXPECT_EQ(command.source, c.line);
    EXPECT_EQ(command.name, c.name);
    EXPECT_EQ(command.args, c.args);
    // The name has already been matched to something that can be called by the time parsing ends.
    EXPECT_NE(command.action, nullptr);
}

// A # starts a comment even when glued to a word, but not inside quotes. Escapes work only inside
// quotes: unquoted a\nb keeps its backslash. A pair of quotes with nothing between them is an
// empty argument, not a missing one. The surrogate pair D83D DE00 is 0x10000 + 0x3D × 0x400 +
// 0x200 = 0x1F600. Several rows sit on the edge of what is accepted, such as 4294967295 for a
// seed, 3.4028235e38 for a float and 65536 by 8 for audio; the suite of bad lines holds the first
// values past these.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptGoodLine,
    ::testing::Values(
        GoodLine{"restart", "restart", {}}, GoodLine{"\tframes  0 ", "frames", {"0"}},
        GoodLine{"expect-label HUD/Clock \"01:00 left\"  # the clock",
                 "expect-label",
                 {"HUD/Clock", "01:00 left"}},
        GoodLine{"frames 2# glued comment", "frames", {"2"}},
        GoodLine{"set-key /name.txt \"\"", "set-key", {"/name.txt", ""}},
        GoodLine{"expect-log \"a # b\"", "expect-log", {"a # b"}},
        GoodLine{R"(type Box "say \"hi\" \\ \n\t")", "type", {"Box", "say \"hi\" \\ \n\t"}},
        GoodLine{R"(type Box a\nb)", "type", {"Box", "a\\nb"}},
        // A (U+0041), Persian peh (U+067E), euro (U+20AC), and a surrogate pair for U+1F600.
        GoodLine{R"(expect-shape "\u0041\u067e\u20AC" "\uD83D\uDE00")",
                 "expect-shape",
                 {"A\xD9\xBE\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
        GoodLine{"expect-label Title سلام", "expect-label", {"Title", "سلام"}},
        GoodLine{"until-label HUD/Clock \"00:00\" 120", "until-label", {"HUD/Clock", "00:00", "120"}},
        GoodLine{"seed 4294967295", "seed", {"4294967295"}}, GoodLine{"delta 0", "delta", {"0"}},
        GoodLine{"delta 3.4028235e38", "delta", {"3.4028235e38"}},
        GoodLine{"expect-position Car -1 +2.5 3.0E-2", "expect-position", {"Car", "-1", "+2.5", "3.0E-2"}},
        GoodLine{"resolutions", "resolutions", {}},
        GoodLine{"resolutions 1280x720 640x480", "resolutions", {"1280x720", "640x480"}},
        GoodLine{"ads fail 3", "ads", {"fail", "3"}}, GoodLine{"drive 12.5", "drive", {"12.5"}},
        GoodLine{"drive 3 keys", "drive", {"3", "keys"}},
        GoodLine{"steer 1 0 -0.5 2", "steer", {"1", "0", "-0.5", "2"}},
        GoodLine{"expect-framerate -1", "expect-framerate", {"-1"}},
        GoodLine{"expect-resolution 1920 1080 full", "expect-resolution", {"1920", "1080", "full"}},
        GoodLine{"expect-camera Cam aspect 1.7777778", "expect-camera", {"Cam", "aspect", "1.7777778"}},
        // An empty block, as a sound device can hand over, and the largest block a script may ask for.
        GoodLine{"audio 0 2", "audio", {"0", "2"}}, GoodLine{"audio 65536 8", "audio", {"65536", "8"}},
        GoodLine{"expect-no-key /a.b-c_d.txt", "expect-no-key", {"/a.b-c_d.txt"}},
        GoodLine{"expect-own-key /سلام.txt x", "expect-own-key", {"/سلام.txt", "x"}}));

// A script that must give exactly one error. Both texts are std::string because some rows join
// pieces at run time and one message contains a zero byte.
struct BadLine {
    std::string script;
    int line;
    std::string message;
};
void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.script;
}

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, IsReportedWithItsLineNumber) {
    const BadLine& c = GetParam();
    ParsedScript script = parseScript(c.script);
    // A line with an error gives no command at all, not one with the arguments that were fine.
    EXPECT_THAT(script.commands, IsEmpty());
    // Must stop the test on failure, since front() below needs an error to exist.
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors.front().line, c.line);
    EXPECT_EQ(script.errors.front().message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLine,
    ::testing::Values(
        BadLine{"framez 2", 1, "unknown command \"framez\""},
        BadLine{"# set-up\n\nframes x", 3, "frames needs a whole number, got \"x\""},
        BadLine{"frames -1", 1, "frames needs a whole number, got \"-1\""},
        BadLine{"frames 1.5", 1, "frames needs a whole number, got \"1.5\""},
        BadLine{"frames 2147483648", 1, "frames needs a whole number, got \"2147483648\""},
        BadLine{"expect-label HUD/Clock", 1, "expect-label takes 2 arguments (PATH TEXT), got 1"},
        BadLine{"restart now", 1, "restart takes no arguments, got 1"},
        BadLine{"until-scene Garage 10 20", 1, "until-scene takes 1 or 2 arguments (NAME [N]), got 3"},
        BadLine{"delta -0.5", 1, "delta needs a decimal number of 0 or more, got \"-0.5\""},
        BadLine{"expect-speed 0x10", 1, "expect-speed needs a decimal number, got \"0x10\""},
        BadLine{"expect-speed inf", 1, "expect-speed needs a decimal number, got \"inf\""},
        BadLine{"expect-speed nan", 1, "expect-speed needs a decimal number, got \"nan\""},
        BadLine{"expect-speed .5", 1, "expect-speed needs a decimal number, got \".5\""},
        BadLine{"expect-speed 1.", 1, "expect-speed needs a decimal number, got \"1.\""},
        BadLine{"expect-speed 1e", 1, "expect-speed needs a decimal number, got \"1e\""},
        BadLine{"expect-speed 1e39", 1, "expect-speed needs a decimal number, got \"1e39\""},
        BadLine{"expect-speed 3.4028236e38", 1, "expect-speed needs a decimal number, got \"3.4028236e38\""},
        BadLine{"load-frames 0", 1, "load-frames needs a positive whole number, got \"0\""},
        BadLine{"seed 4294967296", 1, "seed needs a whole number from 0 to 4294967295, got \"4294967296\""},
        BadLine{"turn Car onn", 1, "turn needs on or off, got \"onn\""},
        BadLine{"expect-camera Cam size 1", 1, "expect-camera needs depth, far or aspect, got \"size\""},
        BadLine{"resolutions 1280x720 0x720", 1, "resolutions needs a size like 1280x720, got \"0x720\""},
        BadLine{"audio 512 0", 1, "audio needs a positive whole number for CHANNELS, got \"0\""},
        BadLine{"drive -1", 1, "drive needs a decimal number of 0 or more for S, got \"-1\""},
        BadLine{"drive", 1, "drive takes 1 or 2 arguments (S [keys]), got 0"},
        BadLine{"drive 3 hands", 1, "drive needs keys, got \"hands\""},
        BadLine{"steer 1 0 0 3", 1, "steer needs 1 or 2, got \"3\""},
        BadLine{"steer 1 0", 1, "steer takes 3 or 4 arguments (THROTTLE BRAKE STEER [1|2]), got 2"},
        BadLine{"ads ok 0", 1, "ads needs a positive whole number for FRAMES, got \"0\""},
        BadLine{"expect-sample -1 0", 1, "expect-sample needs a whole number for I, got \"-1\""},
        BadLine{"expect-label L \"open # not a comment", 1, "unterminated quote"},
        BadLine{"expect-label L \"ends in \\", 1, "unterminated quote"},
        BadLine{R"(expect-label L "a\qb")", 1, "unknown escape \\q"},
        BadLine{R"(expect-label L ab"c")", 1, "a quote is glued to a word (put a blank between them)"},
        BadLine{R"(expect-label L "c"ab)", 1, "a quote is glued to a word (put a blank between them)"},
        BadLine{R"(expect-label L "\u12")", 1, "\\u needs 4 hex digits, got \"\\u12\""},
        BadLine{R"(expect-label L "\uD83D")", 1,
                "lone surrogate \"\\uD83D\": only a high one followed by a low one makes a character"},
        BadLine{R"(expect-label L "\uDE00\uD83D")", 1,
                "lone surrogate \"\\uDE00\": only a high one followed by a low one makes a character"},
        BadLine{R"(expect-label L "\uD83D\u0041")", 1,
                "lone surrogate \"\\uD83D\": only a high one followed by a low one makes a character"},
        BadLine{"expect-label L \"\xFF\"", 1, "the line is not valid UTF-8 (byte 17)"},
        BadLine{"audio 65537 2", 1, "audio allows at most 65536 for FRAMES, got \"65537\""},
        BadLine{"audio 512 9", 1, "audio allows at most 8 for CHANNELS, got \"9\""},
        // A key names one file of its data folder: never one above it, beside it, or the folder itself.
        BadLine{"delete-key /../victim.txt", 1,
                "delete-key needs a key like /name.txt (one file name, no folder), got \"/../victim.txt\""},
        BadLine{
            "set-key /../planted.txt x", 1,
            "set-key needs a key like /name.txt (one file name, no folder) for KEY, got \"/../planted.txt\""},
        BadLine{"set-key sibling.txt x", 1,
                "set-key needs a key like /name.txt (one file name, no folder) for KEY, got \"sibling.txt\""},
        BadLine{"set-key \"\" x", 1,
                "set-key needs a key like /name.txt (one file name, no folder) for KEY, got \"\""},
        BadLine{"expect-key /sub/name.txt x", 1,
                "expect-key needs a key like /name.txt (one file name, no folder) for KEY, got "
                "\"/sub/name.txt\""},
        BadLine{"expect-key /name x", 1,
                "expect-key needs a key like /name.txt (one file name, no folder) for KEY, got \"/name\""},
        BadLine{"expect-no-key /.txt", 1,
                "expect-no-key needs a key like /name.txt (one file name, no folder), got \"/.txt\""},
        BadLine{"expect-no-key /..txt", 1,
                "expect-no-key needs a key like /name.txt (one file name, no folder), got \"/..txt\""},
        BadLine{
            "expect-own-key /...txt x", 1,
            "expect-own-key needs a key like /name.txt (one file name, no folder) for KEY, got \"/...txt\""},
        // A key whose file name has 252 bytes: its temporary file's name could not be made.
        BadLine{"delete-key /" + std::string(248, 'k') + ".txt", 1,
                "delete-key needs a key like /name.txt (one file name, no folder), got \"/" +
                    std::string(248, 'k') + ".txt\""},
        BadLine{R"(delete-key "/a\u0000.txt")", 1,
                "delete-key needs a key like /name.txt (one file name, no folder), got \"/a\0.txt\""s}));

// A block that would need 40 GB is refused for both of its sizes before anything is allocated.
TEST(ScriptParse, RefusesAnAudioBlockBeyondItsLimits) {
    ParsedScript script = parseScript("audio 100000000 100");
    EXPECT_THAT(script.commands, IsEmpty());
    // Both errors come from the same line, in the order of its arguments: the second size is still
    // checked after the first was refused.
    EXPECT_THAT(
        script.errors,
        ElementsAre(Field(&ScriptError::message, "audio allows at most 65536 for FRAMES, got \"100000000\""),
                    Field(&ScriptError::message, "audio allows at most 8 for CHANNELS, got \"100\"")));
}

TEST(ScriptParse, ReportsEveryBadLineAndKeepsTheGoodOnes) {
    ParsedScript script = parseScript(
        "\xEF\xBB\xBFscene Garage\r\n"  // after an editor's byte-order mark
        "# warm-up\r\n"
        "\r\n"
        "framez 2\r\n"
        "frames 2   # two frames\r\n"
        "expect-label HUD/Clock \"00:0\r\n"
        "expect-position Car 0 x y\n"
        "expect-scene Garage");

    EXPECT_THAT(script.errors, ElementsAre(Field(&ScriptError::line, 4), Field(&ScriptError::line, 6),
                                           Field(&ScriptError::line, 7), Field(&ScriptError::line, 7)));
    EXPECT_EQ(script.errors[3].message, "expect-position needs a decimal number for Z, got \"y\"");
    // The commands keep the line numbers of the script, not their place in the list, so they run
    // 1, 5, 8. The errors between them don't stop the parser.
    ASSERT_THAT(script.commands, ElementsAre(Field(&ScriptCommand::line, 1), Field(&ScriptCommand::line, 5),
                                             Field(&ScriptCommand::line, 8)));
    // The byte-order mark must not become part of the first word, or the command would be unknown.
    EXPECT_EQ(script.commands[0].name, "scene");
    // The comment stays in the source, but the carriage return before the line break is gone.
    EXPECT_EQ(script.commands[1].source, "frames 2   # two frames");
}

}  // namespace
}  // namespace carsim
