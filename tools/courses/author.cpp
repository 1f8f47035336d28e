#include "tools/courses/author.h"

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "engine/bidi_text_shaper.h"
#include "engine/json_file.h"
#include "engine/scene_loader.h"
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

// The stars' fields as the description gives them: a fault of the laid stars is the description's.
constexpr std::pair<const char*, const char*> kStarFields[] = {
    {"collectingstarnumbering", "counter"}, {"soundofcoin", "sound"}, {"class", "class"}};

// The laid scene is loaded as `carsim check` loads it. A fault in the stars names the description's
// field once, however many stars it fails; any other names the scene's own line.
void refuseWhatCheckRefuses(const std::string& text, const std::string& sceneFile,
                            const SceneCourses& courses, const std::string& descriptionFile,
                            const Registry& registry) {
    try {
        loadSceneText(text, sceneFile, courses.scene, registry, nullptr);
        return;
    } catch (const SceneError& e) {
        static const std::regex fault(R"re(^[^ ]*: object "([^"]*)": ([^:]+): (.*)$)re");
        std::vector<std::string> told;
        std::map<std::string, int> starFaults;  // by the told line: how many stars it fails
        for (const std::string& line : e.faults()) {
            std::smatch part;
            std::string field;
            if (std::regex_match(line, part, fault)) {
                for (size_t i = 0; i < courses.courses.size() && field.empty(); ++i) {
                    const std::string& under = courses.courses[i].under;
                    if (!part[1].str().starts_with((under.empty() ? "" : under + "/") + "Stars/")) continue;
                    const std::string key = part[2].str().substr(part[2].str().find('.') + 1);
                    for (const auto& [laid, described] : kStarFields)
                        if (key == laid) field = "courses[" + std::to_string(i) + "].stars." + described;
                }
            }
            if (field.empty()) {
                told.push_back(line);
                continue;
            }
            const std::string described =
                describedFault(descriptionFile, courses.source.get(), field, part[3].str());
            if (starFaults[described]++ == 0) told.push_back(described);
        }
        std::string all;
        for (const std::string& line : told) {
            const auto stars = starFaults.find(line);
            all += (all.empty() ? "" : "\n") + line +
                   (stars != starFaults.end() && stars->second > 1
                        ? " (in each of " + std::to_string(stars->second) + " stars)"
                        : "");
        }
        throw DescriptionError(all);
    }
}

// The scene's new text: its captions shaped in, and its courses laid when it has a description, the
// laid scene refused where `carsim check` would refuse it (given the registry to load it with).
std::string authorScene(const std::string& name, const std::filesystem::path& scenes,
                        const std::filesystem::path* description, const SceneCaptions& captions,
                        const std::vector<models::CarDescription>& cars, const Registry* registry) {
    const std::optional<SceneCourses> courses =
        description ? std::optional(readDescription(*description)) : std::nullopt;
    const std::filesystem::path sceneFile = scenes / ((courses ? courses->scene : name) + ".json");
    Json scene = readScene(sceneFile);
    try {
        applyCaptions(scene, captions, BidiTextShaper(), sceneFile.string());
    } catch (const std::runtime_error& e) {
        throw DescriptionError(e.what());
    }
    std::string text =
        courses ? layCourses(*courses, std::move(scene), description->string(), cars) : writeScene(scene, {});
    if (courses && registry)
        refuseWhatCheckRefuses(text, sceneFile.string(), *courses, description->string(), *registry);
    return text;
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
                  std::ostream& out, const Registry* registry) {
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
            laid[scene] =
                authorScene(scene, contentFolder / "scenes",
                            description == descriptions.end() ? nullptr : &description->second,
                            rows == captions.end() ? SceneCaptions{} : rows->second, cars, registry);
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
