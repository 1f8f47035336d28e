#pragma once
// Writes a scene document in the scene files' layout, the same text for the same document every time.
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace carsim::courses {

inline constexpr size_t kLineWidth = 110;

// Two spaces of indent; a value stays on one line when it fits in kLineWidth characters; a list of
// points is packed into full lines; each item of an array in `itemPerLine` takes one line however
// long (the made stars and road pieces, so that a file of a hundred stars reads as a hundred lines).
std::string writeScene(const nlohmann::ordered_json& document,
                       const std::set<const nlohmann::ordered_json*>& itemPerLine);

}  // namespace carsim::courses
