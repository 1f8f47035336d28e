#pragma once
// JSON files as the engine reads them (scene files, settings), without trusting their shape: a
// nesting deeper than anything we read, a repeated key and a number no double holds are faults that
// say where they lie, and the tree is never built past them.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace carsim {

// Arrays and objects open at once, the document's own object included. Every file we read needs far
// fewer; the limit keeps a hostile file from costing memory and time out of all proportion.
constexpr int kJsonNestingLimit = 80;

struct JsonFault {
    // The keys and array indices from the document down to the faulty value; empty when the fault
    // is the whole text's (a syntax error).
    std::vector<std::string> where;
    std::string reason;
};

struct JsonReading {
    nlohmann::json document;         // whole when there is no fault; else what was read around it
    std::optional<JsonFault> fault;  // the first fault met
};

JsonReading readJson(std::string_view text);

// Why a file could not be read, and whether that is only because it does not exist.
struct ReadProblem {
    std::string reason;
    bool missing = false;
};

// The most a content file (a scene, the settings, the ad catalogue, a course description) may hold:
// 16 MiB, fifty times the largest scene. A larger file is refused by its size, before it is read.
constexpr size_t kLargestContentFile = size_t{16} << 20;

// The whole text of a regular file. A folder, a pipe or a device is refused at once, never waited on,
// and so is a file above kLargestContentFile.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, ReadProblem& problem);

}  // namespace carsim
