#include "engine/settings_file.h"

#include <optional>
#include <stdexcept>

#include "engine/json_file.h"
#include "engine/links.h"

namespace carsim {

namespace {

using nlohmann::json;

// A settings file's object, or nothing when there is no such file; any other fault of the file
// as a whole is an error that names it.
std::optional<json> readSettingsFile(const std::filesystem::path& file) {
    ReadProblem problem;
    const auto text = readRegularFile(file, problem);
    if (!text) {
        if (problem.missing) return std::nullopt;
        throw std::runtime_error(file.string() + ": " + problem.reason);
    }
    JsonReading reading = readJson(*text);
    if (!reading.faults.empty()) {
        const std::vector<std::string>& where = reading.faults.front().where;
        throw std::runtime_error(file.string() + (where.empty() ? "" : ": " + where[0]) + ": " +
                                 reading.faults.front().reason);
    }
    if (!reading.document.is_object())
        throw std::runtime_error(file.string() + ": must hold an object of texts");
    return std::move(reading.document);
}

// Why the player's value may not stand for setting `name`, or "": a setting that the game gives as
// a link is opened as one, so the player's value must be a link that may open.
std::string playerRefusal(const Settings& settings, const std::string& name, const json& value) {
    if (!value.is_string()) return "must be a text";
    const auto game = settings.find(name);
    if (game != settings.end() && linkRefusal(game->second).empty())
        return linkRefusal(value.get<std::string>());
    return "";
}

}  // namespace

Settings loadSettings(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "settings.json";
    Settings settings;
    const auto document = readSettingsFile(file);
    if (!document) return settings;
    for (const auto& [name, value] : document->items()) {
        if (!value.is_string()) throw std::runtime_error(file.string() + ": " + name + ": must be a text");
        settings[name] = value.get<std::string>();
    }
    return settings;
}

void mergePlayerSettings(Settings& settings, const std::filesystem::path& playerFile, std::ostream& report) {
    const auto document = readSettingsFile(playerFile);
    if (!document) return;
    for (const auto& [name, value] : document->items()) {
        if (const std::string refusal = playerRefusal(settings, name, value); !refusal.empty())
            report << playerFile.string() << ": " << name << ": refused: " << refusal << "\n";
        else
            settings[name] = value.get<std::string>();
    }
}

}  // namespace carsim
