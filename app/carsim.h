#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace carsim {

// What a further command of the program is given: the registry and the folders already resolved.
struct CommandFolders {
    std::filesystem::path content;
    std::filesystem::path out;  // --out DIR, empty when not given
    // What follows the command but --content and --help, as given, for a command that reads its own.
    std::vector<std::string> arguments;
};

// A command that a build adds beside the game's own (the developers' build adds the content tools,
// which a phone build leaves out). It takes no positional argument, unless it reads its own.
struct ExtraCommand {
    std::string name;
    std::string usage;  // its lines of the usage text
    std::function<int(const Registry&, const CommandFolders&)> run;
    bool readsArguments = false;  // its arguments and options come to it as given
};

struct ProgramExtras {
    std::function<void(Registry&)> registerClasses;  // further classes (the test build's fixtures)
    std::vector<ExtraCommand> commands;
};

// The `carsim` program: `play`, `run SCRIPT`, and the extra commands. The extras' classes are
// registered after the game's own.
int carsimMain(int argc, char** argv, const ProgramExtras& extras);

}  // namespace carsim
