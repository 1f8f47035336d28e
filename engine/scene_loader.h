#pragma once
// Scene files (docs/scene-format.md): parsed, checked and built as a whole, so that a broken file
// never yields a half-loaded scene.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace carsim {

// An authoring error: names the file, the object path and the field. A file's every fault is told,
// one a line, each as FILE:LINE:COLUMN: object "PATH": FIELD: REASON.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit SceneError(const std::vector<std::string>& faults)
        : std::runtime_error(joined(faults)), faults_(faults) {}
    // Each fault's line; one for an error raised with a single message.
    std::vector<std::string> faults() const {
        return faults_.empty() ? std::vector<std::string>{what()} : faults_;
    }

private:
    static std::string joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        return text;
    }
    std::vector<std::string> faults_;
};

// How deep objects may lie inside each other: those at the top of the scene lie 1 deep.
constexpr int kObjectNestingLimit = 32;

// A NAME.json entry of a scene folder, whatever it turns out to be.
struct SceneEntry {
    std::string name;
    std::filesystem::path file;
};

// Where scene files are found: the folders in order, the first holding NAME.json as a file (or a link
// to one) wins; a folder, a pipe or a broken link of that name is passed over.
class SceneLibrary {
public:
    explicit SceneLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}
    std::optional<std::filesystem::path> find(std::string_view name) const;
    std::vector<std::string> names() const;   // every name that find() finds, sorted, without duplicates
    std::vector<SceneEntry> entries() const;  // every NAME.json entry, by name, for checking them all

private:
    std::vector<std::filesystem::path> folders_;
};

// A picture file inside content/: a relative path (`ads/banner.png`), or "" for no picture.
bool isContentFile(std::string_view path);

// Builds the scene from its file. `services` is handed to every component (null when only checking).
std::unique_ptr<Scene> loadScene(const std::filesystem::path& file, std::string name,
                                 const Registry& registry, const Services* services);
// The same from the file's text, `file` naming it in messages: what a tool is about to write.
std::unique_ptr<Scene> loadSceneText(std::string_view text, const std::string& file, std::string name,
                                     const Registry& registry, const Services* services);

}  // namespace carsim
