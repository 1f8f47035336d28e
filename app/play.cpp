#include <set>

#include "app/commands.h"
#include "app/folders.h"
#include "app/program.h"
#include "engine/posix_file_system.h"

namespace carsim {
namespace {

constexpr int kFrames = 600;  // ten seconds at 60 frames a second
constexpr float kDelta = 1.0f / 60.0f;

// The texts of every visible label, in scene order.
std::vector<std::string> visibleLabels(const Node& node) {
    std::vector<std::string> texts;
    for (const auto& child : node.children_) {
        if (!child->isOn()) continue;
        if (child->label_ && !child->label_->text().empty()) texts.push_back(child->label_->text());
        auto inner = visibleLabels(*child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

// The demonstration's player: accepts the privacy terms, runs the first-run set-up and starts the
// first mission, each as soon as its button can be clicked.
struct DemoPress {
    std::string_view scene;
    std::string_view button;
};
constexpr DemoPress kPresses[] = {{"firstmenu", "Privacy/Accept"},
                                  {"firstmenu", "Menu/FirstRun/Start"},
                                  {"firstmenu", "Menu/Story/Mission1"}};

// Clicks the next button of the demonstration when it is on screen; true when it did.
bool pressNext(Engine& engine, size_t& next) {
    if (next == std::size(kPresses) || engine.sceneName() != kPresses[next].scene) return false;
    Node* button = engine.scene()->find(kPresses[next].button);
    if (!button || !button->isActive()) return false;
    engine.click(*button);
    return ++next, true;
}

}  // namespace

int playHeadless(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out) {
    const auto data = makeScratchFolder("play");
    out << "carsim play: no display, so a headless session in " << data.string() << "\n";
    const SceneLibrary library({contentFolder / "scenes"});
    Log log(1000, false);
    PosixFileSystem files;
    const Settings settings = loadSettings(contentFolder, playerDataFolder() / "settings.json");
    Program program({registry, library, log, files, data, data.string() + "-own", settings, {}});
    Engine& engine = program.engine();

    engine.openScene(settings.contains("firstScene") ? settings.at("firstScene") : "loadingmenu");
    std::string scene;
    std::vector<std::string> shown;
    size_t press = 0;
    for (int frame = 1; frame <= kFrames && !engine.quitRequested(); ++frame) {
        if (pressNext(engine, press))
            out << "  [" << frame << "] press " << kPresses[press - 1].button << "\n";
        engine.runFrame(kDelta);
        if (engine.sceneName() != scene) {
            scene = engine.sceneName();
            out << "== scene " << scene << " ==\n";
            shown.clear();
        }
        auto labels = visibleLabels(engine.scene()->root);
        if (labels == shown) continue;
        shown = std::move(labels);
        out << "  [" << frame << "] ";
        for (size_t i = 0; i < shown.size(); ++i) out << (i ? " | " : "") << shown[i];
        out << "\n";
    }
    return 0;
}

}  // namespace carsim
