#pragma once
// The jobs of the program, each given its folders already resolved.
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/registry.h"

namespace carsim {

// Plays a short headless session in a scratch data folder and prints what a player would see.
int playHeadless(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out);

struct PlayOptions {
    std::filesystem::path contentFolder;
    bool windowed = false;         // --windowed: stay in a window when the game asks for full screen
    bool showFrameRate = false;    // --fps
    std::filesystem::path record;  // --record FILE: the session as a session script
    std::string scene;             // --scene NAME: straight into it, as a returning player
    bool watch = false;            // --watch: open the scene again whenever its file changes
    bool debug = false;            // --debug: the developer overlay drawn too
    bool touch = false;            // --touch: the on-screen driving controls without a touch screen
};

// The game: in a window where there is a display, else the headless demonstration, saying why.
int play(const Registry& registry, const PlayOptions& options, std::ostream& out);

}  // namespace carsim
