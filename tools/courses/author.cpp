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
#include "tools/courses/course_check.h"
#include "tools/courses/json_writer.h"
#include "tools/courses/laid_by.h"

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

// The laid scene is loaded and its courses checked as `carsim check` does. A fault of what a
// description laid names the description's field, once however many laid objects it fails alike; any
// other names the scene's own line.
void refuseWhatCheckRefuses(const std::string& text, const std::string& sceneFile,
                            const SceneCourses& courses, const std::string& descriptionFile,
                            const Registry& registry) {
    std::vector<std::string> faults;
    try {
        faults = courseFaults(*loadSceneText(text, sceneFile, courses.scene, registry, nullptr), sceneFile);
    } catch (const SceneError& e) {
        faults = e.faults();
    }
    if (faults.empty()) return;
    static const std::regex fault(R"re(^[^ ]*: object "([^"]*)": ([^:]+): (.*)$)re");
    std::vector<std::string> told;
    std::map<std::string, std::pair<int, std::string>> alike;  // by the told line: how many, of what
    for (const std::string& line : faults) {
        std::smatch part;
        std::optional<LaidBy> laid;
        if (std::regex_match(line, part, fault)) laid = laidBy(courses, part[1].str(), part[2].str());
        if (!laid) {
            told.push_back(line);
            continue;
        }
        const std::string described =
            describedFault(descriptionFile, courses.source.get(), laid->field,
                           (laid->exact ? "" : part[2].str() + ": ") + part[3].str());
        auto& [count, kind] = alike[described];
        if (count++ == 0) told.push_back(described);
        kind = laid->kind;
    }
    for (std::string& line : told) {
        const auto many = alike.find(line);
        if (many != alike.end() && many->second.first > 1 && !many->second.second.empty())
            line += " (in each of " + std::to_string(many->second.first) + " " + many->second.second + ")";
    }
    throw DescriptionError(told);
}

// A name without its number: the tool numbers what it lays (Star12, Segment2-1, Ground3).
std::string stem(const std::string& name) {
    return name.substr(0, name.find_last_not_of("0123456789-") + 1);
}

// The children of every object, by the object's path.
void childrenByPath(const Json& list, const std::string& path,
                    std::map<std::string, std::vector<std::string>>& out) {
    for (const Json& object : list) {
        if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) continue;
        const std::string at = joinPath(path, object["name"].get<std::string>());
        if (!object.contains("children") || !object["children"].is_array()) continue;
        for (const Json& child : object["children"])
            if (child.is_object() && child.contains("name") && child["name"].is_string())
                out[at].push_back(child["name"].get<std::string>());
        childrenByPath(object["children"], at, out);
    }
}

// The objects that laying removes from a group the tool writes anew and that are not of the kinds it
// lays there: written by hand, and lost unless moved out of the group.
std::vector<std::string> handWrittenRemoved(const Json& before, const Json& after) {
    std::map<std::string, std::vector<std::string>> was, is;
    if (before.contains("objects")) childrenByPath(before["objects"], "", was);
    if (after.contains("objects")) childrenByPath(after["objects"], "", is);
    std::vector<std::string> removed;
    for (const auto& [path, names] : was) {
        const auto now = is.find(path);
        if (now == is.end()) continue;
        std::set<std::string> kept(now->second.begin(), now->second.end()), kinds;
        for (const std::string& name : now->second) kinds.insert(stem(name));
        for (const std::string& name : names)
            if (!kept.contains(name) && !kinds.contains(stem(name))) removed.push_back(joinPath(path, name));
    }
    return removed;
}

// The scene's new text: its captions shaped in, and its courses laid when it has a description, the
// laid scene refused where `carsim check` would refuse it (given the registry to load it with).
std::string authorScene(const std::string& name, const std::filesystem::path& scenes,
                        const std::filesystem::path* description, const SceneCaptions& captions,
                        const std::vector<models::CarDescription>& cars, const Registry* registry,
                        std::ostream& warnings) {
    const std::optional<SceneCourses> courses =
        description ? std::optional(readDescription(*description)) : std::nullopt;
    const std::filesystem::path sceneFile = scenes / ((courses ? courses->scene : name) + ".json");
    Json scene = readScene(sceneFile);
    try {
        applyCaptions(scene, captions, BidiTextShaper(), sceneFile.string());
    } catch (const std::runtime_error& e) {
        throw DescriptionError(e.what());
    }
    const Json before = scene;
    std::string text =
        courses ? layCourses(*courses, std::move(scene), description->string(), cars) : writeScene(scene, {});
    for (const std::string& path : handWrittenRemoved(before, Json::parse(text)))
        warnings << sceneFile.string() << ": warning: object \"" << path
                 << "\" is not one the course tool lays, and laying its group anew removes it; move it out "
                    "of the group\n";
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
                            rows == captions.end() ? SceneCaptions{} : rows->second, cars, registry, out);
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
