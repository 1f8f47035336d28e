#include "app/program.h"

#include "catalogue/keys.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace carsim {

Program::Program(const ProgramSetup& setup)
    : store_(setup.files, setup.dataFolder.string(), keys::isRunKey),
      own_(setup.files, setup.ownFolder.string(), keys::isRunKey),
      engine_({setup.registry, setup.library, setup.log, store_, own_, setup.settings, setup.openLink}) {}

namespace {

void mergeSettings(Settings& settings, const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + e.what());
    }
    if (!document.is_object()) throw std::runtime_error(file.string() + ": must hold an object of texts");
    for (const auto& [name, value] : document.items()) {
        if (!value.is_string()) throw std::runtime_error(file.string() + ": " + name + ": must be a text");
        settings[name] = value.get<std::string>();
    }
}

}  // namespace

Settings loadSettings(const std::filesystem::path& contentFolder, const std::filesystem::path& playerFile) {
    Settings settings;
    mergeSettings(settings, contentFolder / "settings.json");
    if (!playerFile.empty()) mergeSettings(settings, playerFile);
    return settings;
}

}  // namespace carsim
