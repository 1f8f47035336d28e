#pragma once
// Session scripts: one command a line, parsed and checked as a whole before anything runs.
#include <string>
#include <string_view>
#include <vector>

namespace carsim {

struct ScriptCommand {
    int line = 0;                   // 1-based line number in the script
    std::string source;             // the line as written, for failure reports
    std::string name;               // the command word
    std::vector<std::string> args;  // unquoted, unescaped arguments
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
