#pragma once
// The content tools of the developers' `carsim`: `check`, `components`, `shot` and `try`. The game on a phone
// is built without them.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/services.h"
#include "platform/vec3.h"

namespace carsim {

// Reads the content's settings and ad catalogue, loads every scene and reports every error; 0 when all load.
int checkContent(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out);

// The reference of every registered class (its folder, fields with their kinds and defaults, actions)
// as docs/components.md holds it.
int writeComponents(const Registry& registry, std::ostream& out);

struct ShotOptions {
    std::string scene;
    std::filesystem::path file;    // PNG, or BMP by its name
    Resolution size{1280, 720};    // --size WxH
    std::optional<Vec3> from, at;  // --from X,Y,Z --at X,Y,Z: else the game's own camera
    bool map = false;              // --map: the plan from above
};

// Reads shot's arguments (SCENE FILE and its options); an empty text means they made sense.
std::string readShotArguments(const std::vector<std::string>& arguments, ShotOptions& shot);

// A picture of the scene as a returning player first sees it, after its creation handlers, drawn by
// the game's renderer without a screen.
int shootScene(const Registry& registry, const std::filesystem::path& contentFolder,
               const ShotOptions& options, std::ostream& out);

// Drives the level from a returning player's start, in a scratch data folder, with the autopilot and
// with the keys held as a person holds them (`drive S keys`); prints how each run ended, its time
// against the clock, its stars, and a warning where a person's margin is thin. 0 when both win.
int tryLevel(const Registry& registry, const std::filesystem::path& contentFolder, const std::string& scene,
             std::ostream& out);

}  // namespace carsim
