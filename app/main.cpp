// The developers' carsim: the game and the content tools.
#include <iostream>

#include "app/carsim.h"
#include "tools/commands.h"
#include "tools/courses/author.h"
#include "tools/models/models.h"

namespace {

// Printed in two places: within the full usage text, which joins the commands' parts with nothing
// between them, so each must end its own last line; and alone after a mistake in the arguments of
// shot.
constexpr const char* kShotUsage =
    R"(  carsim shot SCENE FILE.png [--from X,Y,Z --at X,Y,Z] [--size WxH] [--map] [--content DIR]
                                  a picture of the scene after its creation handlers, drawn by the
                                  game's renderer (no screen needed): from the game's camera, or
                                  from a point towards another, or with --map the plan from above
                                  (road, water, bridges, stars, zones, goal, course, spawn points)
)";
// Also shown alone when try gets the wrong arguments.
constexpr const char* kTryUsage = R"(  carsim try SCENE [--content DIR]
                                  drive the level as a returning player, in a scratch data folder,
                                  with the autopilot and with keys held as a person holds them; print
                                  how each ended, its time against the clock and its stars, and warn
                                  when a person's margin is thin; exit 1 unless both win. A game
                                  inside the city (mission9, mission10, the city run missionNretry)
                                  is entered through the city, as the menu's button enters it
)";

}  // namespace

// Only builds the table of extra commands and hands it over; carsimMain picks the entry, resolves
// the folders and turns an exception from a handler into exit code 1. What a handler returns
// becomes the exit code of the program.
int main(int argc, char** argv) {
    using carsim::CommandFolders, carsim::Registry;
    carsim::ProgramExtras extras;
    // Each entry gives name, usage, handler and, where present, the flag that lets the handler
    // read its own arguments. Without that flag carsimMain refuses stray words before the handler
    // runs, so those handlers look at the folders alone.
    extras.commands = {
        {"check",
         "  carsim check [--content DIR]    load every scene of the content and report every error\n",
         [](const Registry& registry, const CommandFolders& folders) {
             return carsim::checkContent(registry, folders.content, std::cout);
         }},
        {"components",
         "  carsim components               print the reference of every component class, its fields and\n"
         "                                  actions (docs/components.md holds its output)\n",
         [](const Registry& registry, const CommandFolders&) {
             // Needs nothing but the registry, yet carsimMain still has to find a content folder
             // before it gets here.
             return carsim::writeComponents(registry, std::cout);
         }},
        {"author",
         "  carsim author [--content DIR] [--out DIR]\n"
         "                                  lay the course descriptions of content/courses and the captions "
         "of\n                                  content/captions.json into their scenes\n"
         "                                  (written to DIR, by default the content's scenes folder)\n",
         [](const Registry& registry, const CommandFolders& folders) {
             // With no --out the scenes are written back into the content folder they belong to;
             // give --out to leave that folder's scenes as they are.
             return carsim::courses::authorCourses(
                 folders.content, folders.out.empty() ? folders.content / "scenes" : folders.out, std::cout,
                 &registry);
         }},
        {"models",
         "  carsim models [--content DIR] [--out DIR]\n"
         "                                  make the game's models from content/models/cars.json and the\n"
         "                                  tool's own shapes (written to DIR, by default content/models)\n",
         [](const Registry&, const CommandFolders& folders) {
             // The same rule as for author: without --out the results land in the content itself.
             return carsim::models::makeModels(
                 folders.content, folders.out.empty() ? folders.content / "models" : folders.out, std::cout);
         }},
        {"shot", kShotUsage,
         [](const Registry& registry, const CommandFolders& folders) {
             carsim::ShotOptions shot;
             // The reader fills the options and returns an empty text on success, so the picture
             // is attempted only with arguments that made sense.
             if (const std::string error = carsim::readShotArguments(folders.arguments, shot);
                 !error.empty()) {
                 std::cerr << "carsim: " << error << "\nusage:\n" << kShotUsage;
                 // The same code that carsimMain gives for a usage error, so a script can tell a
                 // mistyped command from a failed job.
                 return 2;
             }
             return carsim::shootScene(registry, folders.content, shot, std::cout);
         },
         true},
        {"try", kTryUsage,
         [](const Registry& registry, const CommandFolders& folders) {
             // The count is tested first, so the first element exists when it is read. An option
             // such as "--fast" arrives here as a plain word and would otherwise pass for a
             // scene's name; --content and its folder have already been taken out.
             if (folders.arguments.size() != 1 || folders.arguments[0].starts_with("--")) {
                 std::cerr << "carsim: try needs one SCENE\nusage:\n" << kTryUsage;
                 return 2;
             }
             std::cout << "carsim try " << folders.arguments[0]
                       << ": the first-run set-up in a scratch folder, then the level driven twice\n";
             return carsim::tryLevel(registry, folders.content, folders.arguments[0], std::cout);
         },
         true},
    };
    return carsim::carsimMain(argc, argv, extras);
}
