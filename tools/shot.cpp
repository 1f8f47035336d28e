/*
 * Reads the arguments of the shot command and saves one picture of a scene. readShotArguments
 * judges the text alone and returns a message, empty when the options can be used. shootScene then
 * starts the video, sets up a scratch game, enters the level and opens a window on its engine
 * before it takes the still. The view is a plan from above, a look from one point to another, or
 * the still's own default when neither was asked for.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "desktop/desktop_game.h"
#include "session/scratch_game.h"
#include "tools/commands.h"
#include "tools/level_entry.h"
#include "tools/level_plan.h"

namespace carsim {

namespace {

// What the plan spans: the level's solids (its ground, road and props), not the sea around them.
std::vector<DrawnBox> groundOf(const Scene& scene) {
    std::vector<DrawnBox> boxes;
    for (const Node* solid : scene.solids)
        if (solid->isActive()) boxes.push_back({solid->box(solid->solid()->size), {}});
    return boxes;
}

// "X,Y,Z" as three numbers.
std::optional<Vec3> point(std::string_view text) {
    float parts[3];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        // from_chars also reads "inf" and "nan", which are no use as a place.
        if (error != std::errc() || !std::isfinite(parts[i])) return std::nullopt;
        at = next;
        // The end is tested before the comma is read and stepped over, so "1,2" fails here instead
        // of reading past the text.
        if (i < 2 && (at == end || *at++ != ',')) return std::nullopt;
    }
    // Anything after the third number, even a space, makes the text invalid.
    if (at != end) return std::nullopt;
    return Vec3{parts[0], parts[1], parts[2]};
}

// "WxH", each side from 16 to 8192 pixels.
std::optional<Resolution> pictureSize(std::string_view text) {
    Resolution size;
    const char* end = text.data() + text.size();
    const auto [x, error] = std::from_chars(text.data(), end, size.width);
    if (error != std::errc() || x == end || *x != 'x') return std::nullopt;
    // With nothing after the x, as in "640x", the range is empty and from_chars reports an error.
    const auto [last, lastError] = std::from_chars(x + 1, end, size.height);
    if (lastError != std::errc() || last != end) return std::nullopt;
    for (int side : {size.width, size.height})
        if (side < 16 || side > 8192) return std::nullopt;
    return size;
}

}  // namespace

std::string readShotArguments(const std::vector<std::string>& arguments, ShotOptions& shot) {
    std::vector<std::string> positional;
    std::string from, at;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--map") {
            shot.map = true;
        } else if (arg == "--from" || arg == "--at" || arg == "--size") {
            if (i + 1 == arguments.size()) return arg + " needs a value";
            // The next argument is taken whatever it looks like, so a value may begin with a minus
            // sign, as in −5,2,0.
            const std::string& value = arguments[++i];
            if (arg == "--size") {
                const auto size = pictureSize(value);
                if (!size) return "--size must be WxH, each side from 16 to 8192 pixels";
                shot.size = *size;
            }
            // Kept as text until all arguments are read, so the options can come in any order; a
            // repeated one replaces the earlier.
            if (arg != "--size") (arg == "--from" ? from : at) = value;
        } else if (arg.starts_with("--")) {
            return "unknown option " + arg + " of shot";
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return "shot needs a SCENE and a FILE.png";
    shot.scene = positional[0];
    shot.file = positional[1];
    // True when just one of the two is empty.
    if (from.empty() != at.empty()) return "--from and --at come together";
    if (!from.empty()) {
        if (shot.map) return "--map looks from above: it takes no --from or --at";
        shot.from = point(from);
        shot.at = point(at);
        if (!shot.from || !shot.at) return "--from and --at must be X,Y,Z (three numbers)";
    }
    return "";
}

int shootScene(const Registry& registry, const std::filesystem::path& contentFolder,
               const ShotOptions& options, std::ostream& out) {
    // A still needs no screen: SDL's off-screen driver draws through EGL wherever Mesa is.
    const SdlSession sdl;
    // `sdl` is declared before the game and the window, so it is destroyed after both.
    if (const auto noDisplay = startVideo(true)) throw std::runtime_error("cannot draw: " + *noDisplay);
    ScratchGame game(registry, contentFolder, "shot");
    requireLevel(game.library(), contentFolder / "scenes", options.scene);
    game.setUpAsReturningPlayer();
    Engine& engine = game.engine();
    enterLevel(game, options.scene);
    engine.requestResolution(options.size, false);

    DesktopOptions desktop;
    desktop.contentFolder = contentFolder;
    desktop.stayWindowed = true;
    desktop.exactSize = true;
    desktop.fixedDelta = 1.0f / 60;
    DesktopGame window(engine, desktop);

    // Converted before dividing, since whole numbers would make 1280 by 720 a ratio of 1 instead
    // of 1.78.
    const float aspect = static_cast<float>(options.size.width) / static_cast<float>(options.size.height);
    Still still;
    if (options.map) {
        still.extra = planMarks(*engine.scene(), sceneBoxes(snapshotOf(engine)));
        // The height of the highest mark's top, never below 0: a mark centred at y 4 with a half
        // height of 1.5 gives 5.5.
        float above = 0;
        for (const DrawnBox& mark : still.extra)
            above = std::max(above, mark.box.centre.y + mark.box.halfSize.y);
        still.view = planView(groundOf(*engine.scene()), aspect, above);
        still.labels = false;
    } else if (options.from) {
        // readShotArguments sets both points or neither; the origin is the target for a caller
        // that sets `from` alone.
        still.view = lookingView(*options.from, options.at.value_or(Vec3{}), aspect, 3000);
    }
    savePicture(*window.still(still), options.file);
    out << "carsim shot: " << options.file.string() << " (" << options.size.width << "x"
        << options.size.height << (options.map ? ", the plan" : "") << ") of the scene " << options.scene
        << "\n";
    // The only status returned, as a failure such as having no display leaves by an exception.
    return 0;
}

}  // namespace carsim
