#include "tools/courses/author.h"

#include <fstream>
#include <map>

#include "engine/json_file.h"
#include "tools/content_folder.h"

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

// The scene's new text, from its description and its current file.
std::string layScene(const std::filesystem::path& description, const std::filesystem::path& scenes,
                     const std::vector<models::CarDescription>& cars) {
    const SceneCourses courses = readDescription(description);
    const std::filesystem::path sceneFile = scenes / (courses.scene + ".json");
    Json scene;
    try {
        scene = Json::parse(readText(sceneFile));
    } catch (const Json::parse_error& e) {
        throw DescriptionError(sceneFile.string() + ": not valid JSON: " + e.what());
    }
    return layCourses(courses, std::move(scene), description.string(), cars);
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
    std::vector<std::filesystem::path> descriptions;
    try {
        descriptions = contentEntries(contentFolder / "courses", "course description");
    } catch (const std::runtime_error& nothing) {
        out << nothing.what() << "\n";
        return 1;
    }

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
    for (const auto& description : descriptions) {
        try {
            laid[description.stem().string()] = layScene(description, contentFolder / "scenes", cars);
        } catch (const DescriptionError& e) {
            out << e.what() << "\n";
            ++broken;
        }
    }
    if (broken) {
        out << "carsim author: " << broken << " of " << descriptions.size()
            << " descriptions broken; nothing written\n";
        return 1;
    }
    std::filesystem::create_directories(outFolder);
    for (const auto& [scene, text] : laid) writeText(outFolder / (scene + ".json"), text);
    out << "carsim author: " << laid.size() << " scenes laid into " << outFolder.string() << "\n";
    return 0;
}

}  // namespace carsim::courses
