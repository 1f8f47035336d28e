// The developers' carsim: the game and the content tools.
#include <iostream>

#include "app/carsim.h"
#include "tools/commands.h"
#include "tools/courses/author.h"

int main(int argc, char** argv) {
    using carsim::CommandFolders, carsim::Registry;
    carsim::ProgramExtras extras;
    extras.commands = {
        {"check",
         "  carsim check [--content DIR]    load every scene of the content and report every error\n",
         [](const Registry& registry, const CommandFolders& folders) {
             return carsim::checkContent(registry, folders.content, std::cout);
         }},
        {"author",
         "  carsim author [--content DIR] [--out DIR]\n"
         "                                  lay the course descriptions of content/courses into their "
         "scenes\n"
         "                                  (written to DIR, by default the content's scenes folder)\n",
         [](const Registry&, const CommandFolders& folders) {
             return carsim::courses::authorCourses(
                 folders.content, folders.out.empty() ? folders.content / "scenes" : folders.out, std::cout);
         }},
    };
    return carsim::carsimMain(argc, argv, extras);
}
