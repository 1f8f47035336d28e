/*
 * Runs a record through the script runner with only the game's classes registered, and turns a
 * nonzero result into a non-fatal test failure.
 */
#include "tests/support/replay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_registry.h"
#include "session/script_runner.h"

namespace carsim {

void expectReplays(const std::filesystem::path& record, const TestWorld& world) {
    Registry registry;
    registerGame(registry);
    ScriptRunOptions replay;
    replay.script = record;
    // Appended to the name, not as a subfolder: /t/data gives /t/data-replay and
    // /t/data-replay-own, so the replay's folders lie outside the world's.
    replay.dataFolder = world.data().string() + "-replay";
    replay.ownFolder = replay.dataFolder.string() + "-own";
    replay.contentFolder = std::filesystem::path(CARSIM_SOURCE_DIR) / "content";
    replay.sceneFolders = {replay.contentFolder / "scenes"};
    std::ostringstream out;
    EXPECT_EQ(runScript(registry, replay, out), 0) << out.str();
}

}  // namespace carsim
