#pragma once
// Plays the game headless from a session script (the contract in docs/session-scripts.md).
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace carsim {

struct ScriptRunOptions {
    std::filesystem::path script;
    std::filesystem::path dataFolder;
    std::filesystem::path ownFolder;
    std::vector<std::filesystem::path> sceneFolders;  // searched in order, the game's content last
    std::filesystem::path contentFolder;
};

// 0 when every command passed, 1 on a failed check or an error while running, 2 on a malformed script.
int runScript(const Registry& registry, const ScriptRunOptions& options, std::ostream& out);

}  // namespace carsim
