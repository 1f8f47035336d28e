#include <iostream>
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
    for (const auto& child : node.children()) {
        if (!child->isOn()) continue;
        if (const LabelPart* label = child->labelPart(); label && !label->text().empty())
            texts.push_back(label->text());
        auto inner = visibleLabels(*child);
        texts.insert(texts.end(), inner.begin(), inner.end());
    }
    return texts;
}

// The demonstration's player: accepts the privacy terms, runs the first-run set-up, plays the first
// mission (past the start line, through three stars, over the finish line) and goes back to the menu.
// Each step waits until its object is on screen and `wait` frames have passed since the step before.
struct DemoStep {
    enum Kind { press, drive } kind;
    std::string_view scene;
    std::string_view object;
    int wait;
};
constexpr DemoStep kSteps[] = {
    {DemoStep::press, "firstmenu", "Privacy/Accept", 0},
    {DemoStep::press, "firstmenu", "Menu/FirstRun/Start", 0},
    {DemoStep::press, "firstmenu", "Menu/Story/Mission1", 0},
    {DemoStep::drive, "mission1", "StartLine", 60},
    {DemoStep::drive, "mission1", "Stars/Star1", 40},
    {DemoStep::drive, "mission1", "Stars/Star2", 40},
    {DemoStep::drive, "mission1", "Stars/Star3", 40},
    {DemoStep::drive, "mission1", "FinishLine", 60},
    {DemoStep::press, "missionwin1", "Screen/Menu", 30},
};

// Takes the next step of the demonstration when it is due; true when it did.
bool takeNextStep(Engine& engine, size_t& next, int& waited) {
    ++waited;
    if (next == std::size(kSteps)) return false;
    const DemoStep& step = kSteps[next];
    Node* object = engine.sceneName() == step.scene ? engine.scene()->find(step.object) : nullptr;
    if (!object || !object->isActive() || waited < step.wait) return false;
    if (step.kind == DemoStep::press) {
        engine.click(*object);
    } else if (Node* car = engine.scene()->firstTagged("Player")) {
        engine.enter(*object, *car);
    }
    waited = 0;
    return ++next, true;
}

// The session's data folders, removed when it ends, however it ends: the demonstration keeps nothing.
struct ScratchData {
    std::filesystem::path folder = makeScratchFolder("play");
    std::filesystem::path own = folder.string() + "-own";
    ~ScratchData() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::remove_all(own, ignored);
    }
};

}  // namespace

int playHeadless(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out) {
    const ScratchData data;
    out << "carsim play: a headless session in the scratch folder " << data.folder.string() << "\n";
    const SceneLibrary library({contentFolder / "scenes"});
    Log log(1000, false);
    PosixFileSystem files;
    Settings settings = loadSettings(contentFolder);
    mergePlayerSettings(settings, playerDataFolder() / "settings.json", std::cerr);
    Program program({registry, library, log, files, data.folder, data.own, settings, {}});
    Engine& engine = program.engine();

    engine.openScene(settings.contains("firstScene") ? settings.at("firstScene") : "loadingmenu");
    std::string scene;
    std::vector<std::string> shown;
    size_t next = 0;
    int waited = 0;
    for (int frame = 1; frame <= kFrames && !engine.quitRequested(); ++frame) {
        if (takeNextStep(engine, next, waited))
            out << "  [" << frame << "] "
                << (kSteps[next - 1].kind == DemoStep::press ? "press " : "drive into ")
                << kSteps[next - 1].object << "\n";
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
