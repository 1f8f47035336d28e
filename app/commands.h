#pragma once
// The jobs of the program, each given its folders already resolved.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/registry.h"
#include "platform/services.h"
#include "platform/vec3.h"

namespace carsim {

// Reads the content's settings and ad catalogue, loads every scene and reports every error; 0 when all load.
int checkContent(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out);

// Plays a short headless session in a scratch data folder and prints what a player would see.
int playHeadless(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out);

struct PlayOptions {
    std::filesystem::path contentFolder;
    bool windowed = false;         // --windowed: stay in a window when the game asks for full screen
    bool showFrameRate = false;    // --fps
    std::filesystem::path record;  // --record FILE: the session as a session script
    std::string scene;             // --scene NAME: straight into it, as a returning player
    bool watch = false;            // --watch: open the scene again whenever its file changes
};

// The game: in a window where there is a display, else the headless demonstration, saying why.
int play(const Registry& registry, const PlayOptions& options, std::ostream& out);

struct ShotOptions {
    std::string scene;
    std::filesystem::path file;    // PNG, or BMP by its name
    Resolution size{1280, 720};    // --size WxH
    std::optional<Vec3> from, at;  // --from X,Y,Z --at X,Y,Z: else the game's own camera
    bool map = false;              // --map: the plan from above
};

// A picture of the scene as a returning player first sees it, after its creation handlers, drawn by
// the game's renderer without a screen.
int shootScene(const Registry& registry, const std::filesystem::path& contentFolder,
               const ShotOptions& options, std::ostream& out);

}  // namespace carsim
