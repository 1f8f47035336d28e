#pragma once
// The NAME.json files of a content folder, for the tools that go through all of them.
#include <filesystem>
#include <vector>

namespace carsim {

// The folder's NAME.json entries, sorted. Throws std::runtime_error naming the folder when it cannot
// be listed or holds none (`what` says what it should hold), so that a check or an author run over no
// content fails instead of passing.
std::vector<std::filesystem::path> contentEntries(const std::filesystem::path& folder, const char* what);

}  // namespace carsim
