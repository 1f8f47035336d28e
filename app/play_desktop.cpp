#include <SDL.h>

#include <iostream>
#include <optional>

#include "app/commands.h"
#include "app/folders.h"
#include "desktop/desktop_game.h"
#include "engine/posix_file_system.h"
#include "session/program.h"
#include "session/session_recorder.h"

namespace carsim {
namespace {

// SDL is shut down however the session ends.
struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

int playOnDesktop(const Registry& registry, const PlayOptions& options, std::ostream& out) {
    const std::filesystem::path folder = playerDataFolder();
    const std::filesystem::path data = folder / "data", own = folder / "own";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(own);
    out << "carsim play: playing in a window; the saved game is in " << data.string() << "\n";

    const SceneLibrary library({options.contentFolder / "scenes"});
    Log log(1000, false);
    PosixFileSystem files;
    Settings settings = loadSettings(options.contentFolder);
    mergePlayerSettings(settings, folder / "settings.json", std::cerr);
    const auto openLink = [](const std::string& link) { SDL_OpenURL(link.c_str()); };
    Program program({registry, library, log, files, data, own, settings, openLink,
                     readAdCatalogue(options.contentFolder)});
    Engine& engine = program.engine();
    std::optional<SessionRecorder> recorder;
    if (!options.record.empty())
        recorder.emplace(options.record, engine, data, adAnswersFrom(settings), std::cerr);

    DesktopOptions desktop;
    desktop.contentFolder = options.contentFolder;
    desktop.showFrameRate = options.showFrameRate;
    desktop.stayWindowed = options.windowed;
    desktop.observer = recorder ? &*recorder : nullptr;
    DesktopGame game(engine, desktop);  // the window first: the first scene sees its resolutions
    engine.openScene(settings.contains("firstScene") ? settings.at("firstScene") : "loadingmenu");
    game.run();
    if (recorder) {
        recorder->finish();
        out << "carsim play: the session is recorded in " << options.record.string()
            << "; replay it with carsim run " << options.record.string() << "\n";
    }
    return 0;
}

}  // namespace

int play(const Registry& registry, const PlayOptions& options, std::ostream& out) {
    const SdlSession sdl;
    if (const auto noDisplay = startVideo()) {
        out << "carsim play: " << *noDisplay << ", so this is a headless demonstration session instead\n";
        if (!options.record.empty())
            out << "carsim play: --record records a player's session, so nothing is recorded\n";
        return playHeadless(registry, options.contentFolder, out);
    }
    return playOnDesktop(registry, options, out);
}

}  // namespace carsim
