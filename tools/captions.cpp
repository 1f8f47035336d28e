/*
 * Carries captions from the table into scenes and checks that they are still there. The table is
 * read into a map of scene, object path and text, and one scene's part of it is then used in two
 * ways: to write labels into a scene document, or to compare them with the labels of a loaded
 * scene. Both ways shape the text through the same function, so a label that was written compares
 * equal later as long as its caption and the shaping stay the same.
 */
#include "tools/captions.h"

#include <ostream>
#include <stdexcept>

#include "engine/json_file.h"

namespace carsim {
namespace {

using Json = nlohmann::ordered_json;

// The object at a path of the document ("A/B"), or null.
Json* findObject(Json& scene, const std::string& path) {
    Json* list = scene.contains("objects") ? &scene["objects"] : nullptr;
    Json* found = nullptr;
    // Takes one name per turn. For "A/B" the first turn reads "A" and moves start to 2; the second
    // reads "B" and moves it to 4, past the length of 3, which ends the loop.
    for (size_t start = 0; list && start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        // Cleared at each level, so a missing child is not answered with its parent.
        found = nullptr;
        for (Json& object : *list)
            if (object.value("name", "") == name) found = &object;
        if (!found) return nullptr;
        list = found->contains("children") ? &(*found)["children"] : nullptr;
        start = end + 1;
    }
    return found;
}

}  // namespace

Captions readCaptions(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "captions.json";
    // A missing table is no error, but one that is there and cannot be read or parsed throws.
    if (!std::filesystem::exists(file)) return {};
    ReadProblem problem;
    const auto text = readRegularFile(file, problem);
    if (!text) throw std::runtime_error(file.string() + ": " + problem.reason);
    const JsonReading reading = readJson(*text);
    if (!reading.faults.empty())
        throw std::runtime_error(file.string() + ": " + reading.faults.front().reason);
    Captions captions;
    if (!reading.document.is_object())
        throw std::runtime_error(file.string() + ": must hold an object of scenes");
    for (const auto& [scene, rows] : reading.document.items()) {
        if (!rows.is_object()) throw std::runtime_error(file.string() + ": " + scene + ": must be an object");
        for (const auto& [path, caption] : rows.items()) {
            if (!caption.is_string())
                throw std::runtime_error(file.string() + ": " + scene + ": " + path + ": must be a text");
            // The scene's entry is made by its first caption, so a scene with no rows leaves none.
            captions[scene][path] = caption.get<std::string>();
        }
    }
    return captions;
}

std::string shapedCaption(const TextShaper& shaper, const std::string& logical) {
    return shaper.shape(logical, ShapeOptions{});
}

// Labels set before a bad path stay in the document, so after a throw it is only partly captioned.
void applyCaptions(Json& scene, const SceneCaptions& captions, const TextShaper& shaper,
                   const std::string& file) {
    for (const auto& [path, caption] : captions) {
        Json* object = findObject(scene, path);
        if (!object) throw std::runtime_error(file + ": the caption's path \"" + path + "\" leads nowhere");
        (*object)["label"] = shapedCaption(shaper, caption);
    }
}

// Goes by the table: a label that has no caption there is not looked at. All stale captions are
// told, not just the first.
size_t reportStaleCaptions(const Scene& scene, const SceneCaptions& captions, const TextShaper& shaper,
                           const std::string& file, std::ostream& out) {
    size_t stale = 0;
    for (const auto& [path, caption] : captions) {
        const Node* object = scene.find(path);
        const LabelPart* label = object ? object->labelPart() : nullptr;
        // A missing object, an object without a label and a differing text all count as stale.
        if (!label || label->text() != shapedCaption(shaper, caption)) {
            out << file << ": object \"" << path
                << "\": label: not its caption of captions.json (carsim author writes it)\n";
            ++stale;
        }
    }
    return stale;
}

}  // namespace carsim
