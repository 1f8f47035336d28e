/*
 * Draws one still picture of a scene and saves it to a file. shootScene chooses SDL's drivers,
 * opens the scene in a scratch game, then builds a window on that game's engine and saves what it
 * draws. With a map asked for, groundOf gives planView the boxes to span.
 */
#include <cstdlib>
#include <stdexcept>

#include "app/commands.h"
#include "app/level_plan.h"
#include "app/scratch_game.h"
#include "desktop/desktop_game.h"

namespace carsim {

namespace {

// What the plan spans: the level's solids (its ground, road and props), not the sea around them.
std::vector<DrawnBox> groundOf(const Scene& scene) {
    std::vector<DrawnBox> boxes;
    // Inactive solids are skipped, so a switched-off prop does not widen the plan.
    for (const Node* solid : scene.solids)
        if (solid->isActive()) boxes.push_back({solid->box(solid->solid()->size), {}});
    return boxes;
}

}  // namespace

int shootScene(const Registry& registry, const std::filesystem::path& contentFolder,
               const ShotOptions& options, std::ostream& out) {
    // A still needs no screen: SDL's off-screen driver draws through EGL wherever Mesa is.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 in both calls keeps a value already in the environment, so a caller can choose
    // another driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // and makes no sound
    const SdlSession sdl;
    if (const auto noDisplay = startVideo()) throw std::runtime_error("cannot draw: " + *noDisplay);
    ScratchGame game(registry, contentFolder, "shot");
    if (!game.library().find(options.scene))
        throw std::runtime_error("there is no scene \"" + options.scene + "\" in " +
                                 (contentFolder / "scenes").string());
    game.setUpAsReturningPlayer();
    Engine& engine = game.engine();
    engine.openScene(options.scene);
    engine.requestResolution(options.size, false);

    DesktopOptions desktop;
    desktop.contentFolder = contentFolder;
    desktop.stayWindowed = true;
    desktop.exactSize = true;
    desktop.fixedDelta = 1.0f / 60;
    DesktopGame window(engine, desktop);

    // Cast before dividing: 1920 by 1080 gives about 1.78, where whole numbers would give 1.
    const float aspect = static_cast<float>(options.size.width) / static_cast<float>(options.size.height);
    Still still;
    // A map wins over a viewpoint; with neither, the still keeps its default view.
    if (options.map) {
        still.extra = planMarks(*engine.scene(), sceneBoxes(*engine.scene()));
        still.view = planView(groundOf(*engine.scene()), aspect);
        still.labels = false;
    } else if (options.from) {
        // Without a target, the view looks at the origin.
        still.view = lookingView(*options.from, options.at.value_or(Vec3{}), aspect, 3000);
    }
    savePicture(*window.still(still), options.file);
    out << "carsim shot: " << options.file.string() << " (" << options.size.width << "x"
        << options.size.height << (options.map ? ", the plan" : "") << ") of the scene " << options.scene
        << "\n";
    return 0;
}

}  // namespace carsim
