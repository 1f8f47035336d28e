#pragma once
// JSON files as the engine reads them (scene files, settings), without trusting their shape: a
// nesting deeper than anything we read, a repeated key and a number no double holds are faults that
// say where they lie, and the tree is never built past them. The reader keeps where each value lies in
// the text, so that a fault found later, in the tree, is told with its line and column.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace carsim {

// Arrays and objects open at once, the document's own object included. Every file we read needs far
// fewer; the limit keeps a hostile file from costing memory and time out of all proportion.
constexpr int kJsonNestingLimit = 80;

// A place in the text: both counted from 1, the column in characters (UTF-8 sequences).
struct JsonPlace {
    int line = 1;
    int column = 1;
    friend bool operator==(const JsonPlace&, const JsonPlace&) = default;
};

// "LINE:COLUMN".
std::string toString(const JsonPlace& place);

struct JsonFault {
    // The keys and array indices from the document down to the faulty value; empty when the fault
    // is the whole text's (a syntax error).
    std::vector<std::string> where;
    std::string reason;
    JsonPlace place;
};

// Lines and columns of the byte offsets of a text.
class TextLines {
public:
    explicit TextLines(std::string_view text);
    JsonPlace at(size_t offset) const;

private:
    std::string text_;
    std::vector<size_t> starts_{0};
};

// The faults told of one file at most: past them, a hostile file would cost time for nothing.
constexpr size_t kJsonFaultLimit = 100;

struct JsonReading {
    nlohmann::json document;        // whole when there is no fault; else what was read around it
    std::vector<JsonFault> faults;  // in the order of the text; a syntax error ends the reading
    // Where each value of the document begins in the text (a member: its key), by the value's address,
    // which stays when the reading moves; the document itself lies at offset 0 or after blanks.
    std::unordered_map<const nlohmann::json*, size_t> offsets;
    std::optional<TextLines> lines;

    // Where the value lies; the document's start for a value that the reading does not know.
    JsonPlace placeOf(const nlohmann::json& value) const;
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
