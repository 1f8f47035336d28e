#pragma once
// A recorded session replayed headless, as `carsim run` plays a record of `carsim play --record`.
#include <filesystem>

#include "tests/support/test_world.h"

namespace carsim {

// Replays the record on the game's own classes and content, in fresh data folders beside the world's:
// every check in it must pass (it comes to the same scenes and keys), else the runner's report fails
// the test.
void expectReplays(const std::filesystem::path& record, const TestWorld& world);

}  // namespace carsim
