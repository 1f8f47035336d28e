#include "tools/courses/author.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "engine/bidi_text_shaper.h"
#include "engine/json_file.h"
#include "tools/captions.h"
#include "tools/content_folder.h"
#include "tools/courses/json_writer.h"

#include "tools/courses/description.h"
#include "tools/courses/lay.h"
#include "tools/courses/scene_tree.h"
#include "tools/models/models.h"

namespace carsim::courses {
namespace {

std::string readText(const std::filesystem::path& file) {
    ReadProblem problem;
    auto text = readRegularFile(file, problem);
    if (!text) throw DescriptionError(file.string() + ": " + problem.reason);
    return std::move(*text);
}

Json readScene(const std::filesystem::path& sceneFile) {
    try {
        return Json::parse(readText(sceneFile));
    } catch (const Json::parse_error& e) {
        throw DescriptionError(sceneFile.string() + ": not valid JSON: " + e.what());
    }
}

// The scene's new text: its captions shaped in, and its courses laid when it has a description.
std::string authorScene(const std::string& name, const std::filesystem::path& scenes,
                        const std::filesystem::path* description, const SceneCaptions& captions,
                        const std::vector<models::CarDescription>& cars) {
    const std::optional<SceneCourses> courses =
        description ? std::optional(readDescription(*description)) : std::nullopt;
    const std::filesystem::path sceneFile = scenes / ((courses ? courses->scene : name) + ".json");
    Json scene = readScene(sceneFile);
    try {
        applyCaptions(scene, captions, BidiTextShaper(), sceneFile.string());
    } catch (const std::runtime_error& e) {
        throw DescriptionError(e.what());
    }
    return courses ? layCourses(*courses, std::move(scene), description->string(), cars)
                   : writeScene(scene, {});
}

// Replaces the file whole, so an interrupted run leaves the old text or the new one.
void writeText(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw DescriptionError(temporary.string() + ": cannot be written");
    }
    std::filesystem::rename(temporary, file);
}

}  // namespace

int authorCourses(const std::filesystem::path& contentFolder, const std::filesystem::path& outFolder,
                  std::ostream& out) {
    std::map<std::string, std::filesystem::path> descriptions;
    Captions captions;
    try {
        for (auto& file : contentEntries(contentFolder / "courses", "course description"))
            descriptions[file.stem().string()] = file;
        captions = readCaptions(contentFolder);
    } catch (const std::runtime_error& nothing) {
        out << nothing.what() << "\n";
        return 1;
    }
    std::set<std::string> scenes;
    for (const auto& [scene, file] : descriptions) scenes.insert(scene);
    for (const auto& [scene, rows] : captions) scenes.insert(scene);

    // The cars' models, where the content describes them; else the garage lays plain boxes.
    std::vector<models::CarDescription> cars;
    if (std::filesystem::exists(contentFolder / "models" / "cars.json")) {
        try {
            cars = models::readCars(contentFolder);
        } catch (const models::CarsError& e) {
            out << e.what() << "\n";
            return 1;
        }
    }
    std::map<std::string, std::string> laid;
    int broken = 0;
    for (const std::string& scene : scenes) {
        const auto description = descriptions.find(scene);
        const auto rows = captions.find(scene);
        try {
            laid[scene] = authorScene(scene, contentFolder / "scenes",
                                      description == descriptions.end() ? nullptr : &description->second,
                                      rows == captions.end() ? SceneCaptions{} : rows->second, cars);
        } catch (const DescriptionError& e) {
            out << e.what() << "\n";
            ++broken;
        }
    }
    if (broken) {
        out << "carsim author: " << broken << " of " << scenes.size() << " scenes broken; nothing written\n";
        return 1;
    }
    std::filesystem::create_directories(outFolder);
    for (const auto& [scene, text] : laid) writeText(outFolder / (scene + ".json"), text);
    out << "carsim author: " << laid.size() << " scenes laid into " << outFolder.string() << "\n";
    return 0;
}

}  // namespace carsim::courses
