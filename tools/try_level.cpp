/*
 * Drives one level twice, first with the autopilot and then with a driver that works the keys as a
 * person would, and prints how each run ended. Each run gets a scratch game of its own and steps
 * the engine frame by frame until the engine opens another scene or a time limit passes. The name
 * of the scene it led to is turned into a plain outcome, and the stars and clock are read from the
 * active nodes of the live scene. The results decide the warnings about a thin margin and the exit
 * status.
 */
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>

#include "catalogue/scene_names.h"
#include "missions/clock.h"
#include "missions/zone_roles.h"
#include "session/autopilot.h"
#include "session/scratch_game.h"
#include "tools/commands.h"
#include "tools/level_entry.h"

namespace carsim {
namespace {

constexpr float kDelta = 1.0f / 30;         // thirty frames a second, as the story's tests drive
constexpr float kNoClockSeconds = 300;      // how long a level without a clock is driven at most
constexpr float kThinForAutopilot = 0.85f;  // of the clock: above it, a person has little to spare
constexpr float kThinForKeys = 0.8f;        // of the clock, for the driver that drives as a person

bool among(std::string_view scene, const scenes::Family& family) {
    return std::find(family.begin(), family.end(), scene) != family.end();
}

// How a run ended, from the scene it led to.
std::string outcome(std::string_view next) {
    // The caller compares the outcome with the exact text "won", so the two must change together.
    if (among(next, scenes::loadingMissionWin) || next == scenes::cityRunWin) return "won";
    if (among(next, scenes::loadingTimeUp) || next == scenes::mission1TimeUpLoss)
        return "lost: the time ran out";
    if (among(next, scenes::loadingWaterLoss) || next == scenes::mission1WaterLoss)
        return "lost: in the water";
    if (next == scenes::mission2MissileLoss) return "lost: the missile caught the car";
    // A scene that none of the lists know counts as not won, and its name is printed.
    return "ended in the scene " + std::string(next);
}

// An inactive node hides its whole subtree, even children that are on themselves. The root is
// neither tested nor visited.
void forEachActive(Node& node, const std::function<void(Node&)>& visit) {
    for (const auto& child : node.children()) {
        if (!child->isOn()) continue;
        visit(*child);
        forEachActive(*child, visit);
    }
}

// The stars still to pick up, and the clock's time left, as the scene stands.
struct Standing {
    int stars = 0;
    std::optional<float> clock;
};
// A star counts while its node is active and has a trigger size. If there are several clocks, the
// first one met, parents before children, gives the time.
Standing standing(Scene& scene) {
    Standing now;
    forEachActive(scene.root, [&](Node& node) {
        for (ComponentSlot& slot : node.components()) {
            if (node.triggerSize() && zoneRole(slot.info->name) == ZoneRole::star) ++now.stars;
            if (const auto* clock = dynamic_cast<const MissionClock*>(slot.component.get());
                clock && !now.clock)
                now.clock = clock->timeLeft();
        }
    });
    return now;
}

std::string seconds(float s) {
    // snprintf cuts a longer text to fit the buffer. 75 gives "75.0 s".
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(s));
    return text;
}
std::string share(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(s));
    return text;
}

// `of` is the number of stars at the start, `stars` how many of them were picked up, and `clock`
// the time left at the start, empty in a level without a clock.
struct Run {
    std::string outcome;
    float seconds = 0;
    int stars = 0, of = 0;
    std::optional<float> clock;
};

// One driver from the level's start until it switches scene, in a fresh returning player's game.
Run drive(const Registry& registry, const std::filesystem::path& content, const std::string& scene,
          bool keys) {
    ScratchGame game(registry, content, "try");
    game.setUpAsReturningPlayer();
    Engine& engine = game.engine();
    enterLevel(game, scene);
    // Read before the first frame, so it holds the full star count and the whole clock.
    const Standing start = standing(*engine.scene());
    Run run{"", 0, 0, start.stars, start.clock};
    // Ten seconds past the clock lets the level's own time-up scene end the run first: a 60 s
    // clock gives a limit of 70 s.
    const float most = start.clock ? *start.clock + 10 : kNoClockSeconds;
    // Taken after the level is entered, so only a scene opened while driving ends the loop.
    const long long opened = engine.scenesOpened();
    Autopilot autopilot;
    KeyDriver keyDriver;
    int left = start.stars;
    bool drove = false;
    while (engine.scenesOpened() == opened) {
        if (run.seconds > most) {
            run.outcome = "lost: still on the road after " + seconds(most);
            break;
        }
        const auto car = engine.playerCar();
        const auto input = keys ? keyDriver.decide(*engine.scene(), car, kDelta * engine.speedFactor())
                                : autopilot.decide(*engine.scene(), car);
        drove = drove || input;
        // Without a decision the car gets a default input, and the frame still runs.
        engine.setDriveInput(input.value_or(DriveInput{}));
        // Counted before the frame runs, because afterwards the engine may already hold the next
        // scene.
        left = standing(*engine.scene()).stars;
        engine.runFrame(kDelta);
        run.seconds += engine.frameDelta();
    }
    // Neither driver gave an input in any frame, so the outcome would say nothing about the level.
    if (!drove)
        throw std::runtime_error("the scene " + scene + " has no active course or no car tagged Player");
    // An outcome already set by the time limit is kept, since no new scene was opened.
    if (run.outcome.empty()) run.outcome = outcome(engine.sceneName());
    run.stars = run.of - left;
    return run;
}

}  // namespace

int tryLevel(const Registry& registry, const std::filesystem::path& contentFolder, const std::string& scene,
             std::ostream& out) {
    const SceneLibrary library({contentFolder / "scenes"});
    requireLevel(library, contentFolder / "scenes", scene);
    // One run that isn't won makes the exit status 1.
    bool allWon = true;
    std::vector<std::string> warnings;
    for (const bool keys : {false, true}) {
        const Run run = drive(registry, contentFolder, scene, keys);
        const char* who = keys ? "keys     " : "autopilot";
        out << "  " << who << ": " << run.outcome;
        if (run.outcome == "won") {
            out << " in " << seconds(run.seconds);
            if (run.clock)
                out << " of the " << seconds(*run.clock) << " clock (" << share(run.seconds / *run.clock)
                    << " of it; the clock is " << share(*run.clock / run.seconds) << " times the drive)";
        }
        out << "; stars " << run.stars << " of " << run.of;
        // Scales the count to a hundred: 30 of 40 prints 75. The max avoids dividing by zero in a
        // level without stars.
        if (run.of != 100) out << " (" << run.stars * 100 / std::max(1, run.of) << " of 100)";
        out << "\n";
        allWon = allWon && run.outcome == "won";
        const float thin = keys ? kThinForKeys : kThinForAutopilot;
        // With a 100 s clock, a win in 82 s warns for the keys (above 80 s) but not for the
        // autopilot (above 85 s).
        if (run.outcome == "won" && run.clock && run.seconds > thin * *run.clock)
            warnings.push_back(std::string("a person's margin is thin: ") +
                               (keys ? "driving as a person at the keys, " : "the autopilot ") + "took " +
                               share(run.seconds / *run.clock) + " of the clock (more than " + share(thin) +
                               "); lengthen the clock or ease the road");
    }
    for (const std::string& warning : warnings) out << "  warning: " << warning << "\n";
    out << "carsim try " << scene << ": " << (allWon ? "won by both drivers" : "not won by every driver")
        << "\n";
    return allWon ? 0 : 1;
}

}  // namespace carsim
