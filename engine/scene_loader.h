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

// An authoring error: names the file, the object path and the field.
class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where scene files are found: the folders in order, the first holding NAME.json wins.
class SceneLibrary {
public:
    explicit SceneLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}
    std::optional<std::filesystem::path> find(std::string_view name) const;
    std::vector<std::string> names() const;  // every scene name, sorted, without duplicates

private:
    std::vector<std::filesystem::path> folders_;
};

// Builds the scene from its file. `services` is handed to every component (null when only checking).
std::unique_ptr<Scene> loadScene(const std::filesystem::path& file, std::string name,
                                 const Registry& registry, const Services* services);

}  // namespace carsim
