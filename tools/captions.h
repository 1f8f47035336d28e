#pragma once
// The caption table, content/captions.json: every caption our scenes add, in logical-order Persian,
// in one place an editor reads and changes: { "SCENE": { "PATH": "TEXT", … }, … }. `carsim author`
// shapes each into the label of the object at PATH of the scene (presentation forms, visual order, as
// labels are drawn), and `carsim check` reports a label that no longer says its caption.
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene.h"
#include "platform/text_shaper.h"

namespace carsim {

using SceneCaptions = std::map<std::string, std::string>;  // object path → logical text
using Captions = std::map<std::string, SceneCaptions>;     // scene name → its captions

// Reads CONTENT/captions.json (none: no captions); throws std::runtime_error naming the file.
Captions readCaptions(const std::filesystem::path& contentFolder);

// The label a caption becomes.
std::string shapedCaption(const TextShaper& shaper, const std::string& logical);

// Sets the label of each object that `captions` names in the scene document; throws
// std::runtime_error naming `file` and the path of an object that is not there.
void applyCaptions(nlohmann::ordered_json& scene, const SceneCaptions& captions, const TextShaper& shaper,
                   const std::string& file);

// A line for each object of the scene whose label differs from its shaped caption; how many.
size_t reportStaleCaptions(const Scene& scene, const SceneCaptions& captions, const TextShaper& shaper,
                           const std::string& file, std::ostream& out);

}  // namespace carsim
