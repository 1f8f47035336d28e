#pragma once
// Session scripts: one command a line, parsed and checked as a whole before anything runs. Every
// command is one row of the runner's table (ScriptRun::kSections in script_runner.cpp): its name, its
// parameters, the runner's member that runs it and its line in docs/session-scripts.md. So a line that
// parses always has an action, and parsing alone runs nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carsim {

using ScriptArgs = std::vector<std::string>;  // unquoted, unescaped, checked against their kinds

// The runner (script_runner.cpp). Its members read their arguments without checking them again: the
// parser has checked them against the command's parameters.
class ScriptRun;
using ScriptAction = void (ScriptRun::*)(const ScriptArgs&);

enum class ScriptKind {
    Text,      // any word or quoted text
    Key,       // a save key: "/" + one file name + ".txt", which stays inside its data folder
    Count,     // 0 … 2^31−1
    Positive,  // 1 … 2^31−1
    Seed,      // 0 … 2^32−1
    Integer,   // −2^31 … 2^31−1
    Decimal,   // any decimal number a 32-bit float can hold
    Duration,  // a decimal number ≥ 0: a frame of length 0 still runs its handlers, time stands still
    Choice,    // one of the words of the parameter's name, "on|off"
    Size,      // WxH, both positive
};

struct ScriptParam {
    std::string_view name;  // as the usage shows it
    ScriptKind kind;
    std::optional<std::int64_t> most = {};  // a whole number's upper bound, tighter than its kind's
};

struct ScriptCommandRow {
    std::string_view name;
    ScriptAction action;   // no default initializer: a row without one fails a developer build
    std::string_view doc;  // what it does: its line in docs/session-scripts.md
    std::vector<ScriptParam> required = {};
    std::vector<ScriptParam> optional = {};  // trailing ones that may be left out, in order
    bool repeats = false;                    // the only one, optional, may be given any number of times
};

// The commands by section, as docs/session-scripts.md lists them.
struct ScriptSection {
    std::string_view title;
    std::string_view intro;  // a sentence before the section's list, or empty
    std::vector<ScriptCommandRow> commands;
};
const std::vector<ScriptSection>& scriptSections();

// "until-scene NAME [N]": the command as its usage shows it.
std::string usageOf(const ScriptCommandRow& command);

struct ScriptCommand {
    int line = 0;         // 1-based line number in the script
    std::string source;   // the line as written, for failure reports
    std::string name;     // the command word
    ScriptArgs args;      // unquoted, unescaped arguments
    ScriptAction action;  // what the command's row in the table runs: never null in a parsed script
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;  // empty when the whole script is well formed
};

// Splits every line into words, checks each command's name and the count and kind of its arguments.
ParsedScript parseScript(std::string_view text);

}  // namespace carsim
