#include <SDL.h>

#include <iostream>
#include <optional>
#include <stdexcept>

#include "app/commands.h"
#include "app/folders.h"
#include "desktop/desktop_game.h"
#include "engine/posix_file_system.h"
#include "session/program.h"
#include "session/scratch_game.h"
#include "session/session_recorder.h"

namespace carsim {
namespace {

constexpr Uint32 kWatchMilliseconds = 300;  // how often --watch looks at the scene's file

int playOnDesktop(const Registry& registry, const PlayOptions& options, std::ostream& out) {
    const std::filesystem::path folder = playerDataFolder();
    const std::filesystem::path data = folder / "data", own = folder / "own";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(own);
    out << "carsim play: playing in a window; the saved game is in " << data.string() << std::endl;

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
    // On the desktop the game's full-screen requests are honoured only when the player's settings
    // say so ("fullScreen": "yes"); F11 and Alt+Enter toggle it whatever they say.
    desktop.stayWindowed =
        options.windowed || !settings.contains("fullScreen") || settings.at("fullScreen") != "yes";
    desktop.debug = options.debug;
    desktop.touchControls = options.touch;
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

// A level designer's session: straight into the scene as a returning player, in a scratch data folder
// so the player's own saved game stays as it was; with `watch`, each change of the scene's file opens
// it again (a broken file is reported and the scene that was open stays).
int playScene(const Registry& registry, const PlayOptions& options, std::ostream& out) {
    ScratchGame game(registry, options.contentFolder, "scene");
    const auto file = game.library().find(options.scene);
    if (!file)
        throw std::runtime_error("there is no scene \"" + options.scene + "\" in " +
                                 (options.contentFolder / "scenes").string());
    DesktopOptions desktop;
    desktop.contentFolder = options.contentFolder;
    desktop.showFrameRate = options.showFrameRate;
    desktop.stayWindowed = options.windowed;
    desktop.touchControls = options.touch;
    DesktopGame window(game.engine(), desktop);
    game.setUpAsReturningPlayer();
    game.engine().openScene(options.scene);
    out << "carsim play: the scene " << options.scene << " from " << file->string()
        << (options.watch ? ", opened again whenever the file changes" : "") << "\n";
    std::error_code error;
    auto seen = std::filesystem::last_write_time(*file, error);
    for (Uint32 looked = SDL_GetTicks(); window.playFrame();) {
        if (!options.watch || SDL_GetTicks() - looked < kWatchMilliseconds) continue;
        looked = SDL_GetTicks();
        const auto now = std::filesystem::last_write_time(*file, error);
        if (error || now == seen) continue;
        seen = now;
        try {
            game.engine().openScene(options.scene);
            out << "carsim play: " << file->string() << " changed: the scene is open again\n";
        } catch (const SceneError& e) {
            out << e.what() << "\n";
        }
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
        if (!options.scene.empty())
            throw std::runtime_error("--scene needs a display; carsim shot draws a scene without one");
        return playHeadless(registry, options.contentFolder, out);
    }
    if (!options.scene.empty()) return playScene(registry, options, out);
    return playOnDesktop(registry, options, out);
}

}  // namespace carsim
