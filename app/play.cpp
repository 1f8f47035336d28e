#include <cmath>
#include <iostream>

#include "app/commands.h"
#include "app/folders.h"
#include "engine/posix_file_system.h"
#include "engine/screens.h"
#include "session/autopilot.h"
#include "session/program.h"
#include "session/scratch_game.h"

namespace carsim {
namespace {

constexpr int kFrames = 60 * 150;  // at most two and a half minutes at 60 frames a second
constexpr float kDelta = 1.0f / 60.0f;
constexpr int kDriveReport = 60;  // frames between two reports of the road while the autopilot drives
constexpr int kMenuFrames = 3;    // frames of the menu shown at the end, once its displays have begun

// The texts a player sees, in drawing order.
std::vector<std::string> visibleLabels(const Scene& scene) {
    std::vector<std::string> texts;
    for (const SeenItem& item : seenItems(scene, false))
        if (item.kind != SeenKind::image) texts.emplace_back(item.text);
    return texts;
}

// The demonstration's player: accepts the privacy terms, runs the first-run set-up, and plays the
// first two missions, each driven by the autopilot along its course from the start to the goal, then
// goes back to the menu. A press waits until its button is on screen and `wait` frames have passed
// since the step before; a drive lasts until its scene ends.
struct DemoStep {
    enum Kind { press, drive } kind;
    std::string_view scene;
    std::string_view object;  // the button pressed
    int wait;
};
constexpr DemoStep kSteps[] = {
    {DemoStep::press, "firstmenu", "Privacy/Accept", 0},
    {DemoStep::press, "firstmenu", "Menu/FirstRun/Start", 0},
    {DemoStep::press, "firstmenu", "Menu/Screens/Home/Story", 0},
    {DemoStep::press, "firstmenu", "Menu/Story/Mission1", 0},
    {DemoStep::drive, "mission1", "", 30},
    {DemoStep::press, "missionwin1", "Screen/Next", 60},
    {DemoStep::drive, "mission2", "", 30},
    {DemoStep::press, "missionwin2", "Screen/Menu", 60},
};

class Demonstration {
public:
    explicit Demonstration(Engine& engine) : engine_(engine) {}

    bool done() const { return next_ == std::size(kSteps) && !driving_; }

    // Takes the next step when it is due, and steers while a drive lasts; says what it did.
    std::string step() {
        ++waited_;
        if (driving_) {
            if (engine_.sceneName() == kSteps[next_ - 1].scene) {
                engine_.setDriveInput(
                    autopilot_.decide(*engine_.scene(), engine_.playerCar()).value_or(DriveInput{}));
                return "";
            }
            engine_.setDriveInput({});
            driving_ = false;
            waited_ = 0;
        }
        if (next_ == std::size(kSteps)) return "";
        const DemoStep& step = kSteps[next_];
        if (engine_.sceneName() != step.scene || waited_ < step.wait) return "";
        if (step.kind == DemoStep::drive) {
            driving_ = true;
            autopilot_ = Autopilot();
            ++next_;
            return "drive along the course";
        }
        Node* button = engine_.scene()->find(step.object);
        if (!button || !button->isActive()) return "";
        engine_.click(*button);
        waited_ = 0;
        ++next_;
        return "press " + std::string(step.object);
    }

    bool driving() const { return driving_; }

private:
    Engine& engine_;
    Autopilot autopilot_;
    size_t next_ = 0;
    int waited_ = 0;
    bool driving_ = false;
};

// One line of what is on screen; on the road it starts with where the car is and how fast it goes.
void printScreen(std::ostream& out, int frame, const std::vector<std::string>& labels,
                 const std::optional<CarState>& car) {
    out << "  [" << frame << "] ";
    if (car)
        out << "car at " << std::lround(car->position.x) << ", " << std::lround(car->position.z) << ", "
            << std::lround(car->forwardSpeed * 3.6f) << " km/h | ";
    for (size_t i = 0; i < labels.size(); ++i) out << (i ? " | " : "") << labels[i];
    out << "\n";
}

}  // namespace

int playHeadless(const Registry& registry, const std::filesystem::path& contentFolder, std::ostream& out) {
    const ScratchData data("play");  // the demonstration keeps nothing
    out << "carsim play: a headless session in the scratch folder " << data.folder.string() << "\n";
    const SceneLibrary library({contentFolder / "scenes"});
    Log log(1000, false);
    PosixFileSystem files;
    Settings settings = loadSettings(contentFolder);
    // The demonstration keeps no save, so it runs for a user without a home folder too.
    std::filesystem::path playerFolder;
    try {
        playerFolder = playerDataFolder();
    } catch (const std::runtime_error& noHome) {
        out << "carsim play: " << noHome.what()
            << "; the demonstration goes on without the player's settings\n";
    }
    if (!playerFolder.empty()) mergePlayerSettings(settings, playerFolder / "settings.json", std::cerr);
    Program program(
        {registry, library, log, files, data.folder, data.own, settings, {}, readAdCatalogue(contentFolder)});
    Engine& engine = program.engine();

    engine.openScene(settings.contains("firstScene") ? settings.at("firstScene") : "loadingmenu");
    std::string scene;
    std::vector<std::string> shown;
    Demonstration player(engine);
    int drivenFrames = 0, inMenuAfter = 0;
    for (int frame = 1; frame <= kFrames && !engine.quitRequested() && inMenuAfter < kMenuFrames; ++frame) {
        if (const std::string did = player.step(); !did.empty()) out << "  [" << frame << "] " << did << "\n";
        engine.runFrame(kDelta);
        if (engine.sceneName() != scene) {
            scene = engine.sceneName();
            out << "== scene " << scene << " ==\n";
            shown.clear();
            drivenFrames = 0;
        }
        if (player.done() && scene == "firstmenu") ++inMenuAfter;
        // On the road the clock changes every frame: a player glances at it once a second.
        if (player.driving() && drivenFrames++ % kDriveReport != 0) continue;
        auto labels = visibleLabels(*engine.scene());
        if (labels == shown) continue;
        shown = std::move(labels);
        printScreen(out, frame, shown, player.driving() ? engine.playerCar() : std::nullopt);
    }
    return 0;
}

}  // namespace carsim
