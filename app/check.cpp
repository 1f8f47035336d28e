/*
 * Tries to load every scene of the content and counts the failures, going on after each so that
 * one run reports them all; with 40 scenes and 2 broken it prints "38 of 40" and returns 1.
 */
#include "app/commands.h"
#include "engine/scene_loader.h"

namespace carsim {

int checkContent(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out) {
    const SceneLibrary library({contentFolder / "scenes"});
    int broken = 0;
    const auto names = library.names();
    for (const std::string& name : names) {
        try {
            loadScene(*library.find(name), name, registry, nullptr);
        } catch (const SceneError& e) {
            out << e.what() << "\n";
            ++broken;
        }
    }
    out << "carsim check: " << names.size() - broken << " of " << names.size() << " scenes load\n";
    return broken ? 1 : 0;
}

}  // namespace carsim
