#include "engine/ad_catalogue.h"
#include "engine/bidi_text_shaper.h"
#include "engine/local_ad_network.h"
#include "engine/scene_loader.h"
#include "engine/settings_file.h"
#include "tools/captions.h"
#include "tools/commands.h"
#include "tools/content_folder.h"
#include "tools/courses/course_check.h"

namespace carsim {

// Goes through the settings, the ad catalogue and every NAME.json entry, so one that is no scene file (a
// folder, a pipe, a broken link) is named like a broken scene, and the check goes on with the next.
int checkContent(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out) {
    bool filesRead = true;
    try {
        adAnswersFrom(loadSettings(contentFolder));
    } catch (const std::runtime_error& e) {
        out << e.what() << "\n";
        filesRead = false;
    }
    try {
        readAdCatalogue(contentFolder);
    } catch (const std::runtime_error& e) {
        out << e.what() << "\n";
        filesRead = false;
    }
    try {
        contentEntries(contentFolder / "scenes", "scene");  // a check of no scenes passes nothing
    } catch (const std::runtime_error& nothing) {
        out << nothing.what() << "\n";
        return 1;
    }
    Captions captions;
    try {
        captions = readCaptions(contentFolder);
    } catch (const std::runtime_error& e) {
        out << e.what() << "\n";
        filesRead = false;
    }
    const SceneLibrary library({contentFolder / "scenes"});
    size_t broken = 0;
    const auto entries = library.entries();
    for (const SceneEntry& entry : entries) {
        try {
            const auto scene = loadScene(entry.file, entry.name, registry, nullptr);
            bool faulty = courses::reportCourseFaults(*scene, entry.file.string(), out);
            if (const auto rows = captions.find(entry.name); rows != captions.end())
                faulty |=
                    reportStaleCaptions(*scene, rows->second, BidiTextShaper(), entry.file.string(), out) > 0;
            broken += faulty ? 1 : 0;
        } catch (const SceneError& e) {
            out << e.what() << "\n";
            ++broken;
        }
    }
    out << "carsim check: " << entries.size() - broken << " of " << entries.size() << " scenes load\n";
    return filesRead && broken == 0 ? 0 : 1;
}

}  // namespace carsim
