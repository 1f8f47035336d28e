#include "app/program.h"

#include "catalogue/keys.h"

#include <optional>
#include <stdexcept>

#include "engine/json_file.h"
#include "engine/links.h"
#include "flow/first_run_gate.h"
#include "platform/failure.h"

namespace carsim {
namespace {

// The data folder, made first when missing, so that it can be locked before its store starts.
std::string madeFolder(FileSystem& files, const std::filesystem::path& folder) {
    if (auto error = files.makeFolders(folder.string()); !error.empty())
        throw std::runtime_error("cannot create the save folder " + folder.string() + ": " + error);
    return folder.string();
}

}  // namespace

Program::Program(const ProgramSetup& setup)
    : lock_(madeFolder(setup.files, setup.dataFolder)),
      store_(setup.files, setup.dataFolder.string(), keys::isRunKey),
      own_(setup.files, setup.ownFolder.string(), keys::isRunKey),
      engine_({setup.registry, setup.library, setup.log, store_, own_, setup.settings, setup.openLink,
               setup.adCatalogue}) {
    // A full disk leaves the set-up as it was: the gate's key exists, the menu opens, and the next
    // start tries again.
    try {
        if (const int written = finishFirstRunSetUp(store_); written > 0)
            setup.log.write("first-run set-up finished, missing keys written: " + std::to_string(written));
    } catch (const HandlerFailure& failure) {
        setup.log.write(std::string("first-run set-up not finished: ") + failure.what());
    }
}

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
    if (reading.fault) {
        const std::vector<std::string>& where = reading.fault->where;
        throw std::runtime_error(file.string() + (where.empty() ? "" : ": " + where[0]) + ": " +
                                 reading.fault->reason);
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
