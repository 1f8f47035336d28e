#pragma once
// "Did you mean …": the known name nearest to a misspelt one, for the messages of scene files and
// course descriptions.
#include <string>
#include <string_view>
#include <vector>

namespace carsim {

// The known name a few edits from `wrong` (letters' case aside), the nearest first found; "" when
// none is near enough to be what was meant.
std::string nearestName(std::string_view wrong, const std::vector<std::string>& known);

// ` (did you mean "NAME"?)`, or "" when no known name is near.
std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known);

}  // namespace carsim
