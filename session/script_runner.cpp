/*
 * Plays a script against a running game and reports the first thing that goes wrong. runScript
 * reads and parses the script, builds a ScriptRun and calls the member that each command's row in
 * kSections names, in the script's order. The members work on the current Program's engine and
 * store and speak up only by throwing: CheckFailed for a check that did not hold, RunError for
 * something that cannot be done. What must outlive a `restart`, such as the log, the disk and the
 * script's own settings, is held by ScriptRun and handed to each new Program.
 */
#include "session/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "ads/native_banner.h"
#include "engine/posix_file_system.h"
#include "engine/screens.h"
#include "engine/switchable_disk.h"
#include "session/autopilot.h"
#include "session/program.h"
#include "session/regular_file.h"
#include "session/script.h"

namespace carsim {
namespace {

// A check that did not hold: the run stops with the expected and the actual value.
struct CheckFailed {
    std::string expected;
    std::string actual;
};

// Something the script asked for that cannot be done (a path that leads nowhere, a broken scene).
struct RunError {
    std::string message;
};

// The parser has checked every number; from_chars only lacks the leading "+".
float toFloat(const std::string& text) {
    // "+0.5" is read from its second character; without that from_chars would read nothing and
    // leave 0.
    const size_t start = text.starts_with('+') ? 1 : 0;
    float value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

// Needs no care for a '+', which the parser refuses in whole numbers. 64 bits hold the largest
// Seed, 4294967295, as well as the negative Integers.
long long toWhole(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string show(float value) {
    std::ostringstream out;
    // Nine significant digits tell any two different 32-bit floats apart, so a failed check does
    // not show two equal numbers: 0.1f appears as 0.100000001.
    out.precision(9);
    out << value;
    return out.str();
}

std::string show(Vec3 v) {
    return show(v.x) + " " + show(v.y) + " " + show(v.z);
}

bool near(float actual, float expected, float tolerance) {
    // The tolerance itself still passes. A NaN on either side makes the comparison false, so it
    // fails the check.
    return std::abs(actual - expected) <= tolerance;
}

// Euler angles compare modulo 360.
bool nearAngle(float actual, float expected) {
    // remainder gives the difference to the nearest multiple of 360, between -180 and 180: for 350
    // against -10 it is 0, for 359 against 0 it is -1. The subtraction is done in double so that
    // it adds no float rounding of its own.
    const double difference = std::remainder(static_cast<double>(actual) - expected, 360.0);
    return std::abs(difference) <= 1e-3;
}

// What a check shows as the actual state of a key's file.
// A key's file read as the save store reads it: a link, a pipe or a file above the store's bound is
// a read failure, not a text.
RegularFile readKey(const std::filesystem::path& folder, const std::string& key) {
    RegularFile file;
    // A key begins with "/", so joining it to the folder's name makes the path.
    const std::string error = PosixFileSystem().readFile(folder.string() + key, FileSaveStore::largestText,
                                                         file.text, file.missing);
    // A missing file is kept apart from an unreadable one, because expectNoKey accepts only the
    // first.
    if (!file.missing) file.problem = error;
    return file;
}

std::string shownKey(const RegularFile& file) {
    if (file.missing) return "no such key";
    if (!file.problem.empty()) return "the key's file cannot be read: " + file.problem;
    // The quotes make an empty file visible as "", which is not the same state as a missing key.
    return "\"" + file.text + "\"";
}

}  // namespace

// Does what a parsed script asks for. Its actions are private: they run only as a parsed command's
// action, whose arguments the parser has checked.
class ScriptRun final {
public:
    // As a static member it may name the private actions in its initializer, which a table outside
    // the class could not.
    static const std::vector<ScriptSection> kSections;  // every command, one row each

    ScriptRun(const Registry& registry, const ScriptRunOptions& options)
        : registry_(registry),
          options_(options),
          library_(options.sceneFolders),
          log_(0, true),
          disk_(posix_),
          settings_(loadSettings(options.contentFolder)),
          adCatalogue_(readAdCatalogue(options.contentFolder)) {
        // Runs after every member has its value, so the first Program is set up by the same steps
        // as one after `restart`. What it throws, for example when the data folder is locked,
        // leaves through the constructor to runScript.
        start();
    }

    long long frames() const { return framesRun_; }

private:
    using Args = ScriptArgs;
    static constexpr int kStandStillFrames = 1000;  // frames without game time after which drive fails

    void start() {
        // The old Program must be gone before the new one is built: it holds the data folder's
        // lock, and the new one takes that lock first and throws when it cannot. Assigning the new
        // pointer alone would build the second while the first still lived.
        program_.reset();
        // Registry, library, log and disk go in as references to things that outlive the Program;
        // the empty last member leaves openLink unset.
        ProgramSetup setup{registry_,           library_,           log_,      disk_,
                           options_.dataFolder, options_.ownFolder, settings_, {}};
        setup.adCatalogue = adCatalogue_;
        program_ = std::make_unique<Program>(setup);
        // The engine is new, so the script's own settings are given to it again; this is what
        // makes them survive a `restart`. The frame length is not among them because frame()
        // passes it with each call.
        engine().setLoadSteps(loadSteps_);
        engine().setAdAnswers(adAnswers_);
        engine().setSupportedResolutions(resolutions_);
    }
    Engine& engine() { return program_->engine(); }

    Scene& scene() {
        // Actions that need a scene get it here, so none of them has to test for null; those for
        // which no scene is a normal state, such as runUntilLabel, ask the engine itself.
        if (!engine().scene()) throw RunError{"no scene is open"};
        return *engine().scene();
    }
    Node& object(const std::string& path) {
        Node* node = scene().find(path);
        // Turns a path that leads nowhere into an error that names both the path and the scene, so
        // callers can use the node at once.
        if (!node)
            throw RunError{"the path \"" + path + "\" leads nowhere in scene \"" + scene().name + "\""};
        return *node;
    }
    // The part that `get` finds on the object at `path` (Node::label, Node::camera…).
    template <class Part>
    Part& part(const std::string& path, Part* (Node::*get)(), const char* what) {
        Node& node = object(path);
        // Calls whichever getter was passed in: with &Node::camera this is node.camera(). A null
        // result means that the object lacks the part, and `what` names it in the message.
        Part* found = (node.*get)();
        if (!found) throw RunError{"\"" + path + "\" has no " + what};
        return *found;
    }

    // The commands that run frames all do so through here, which keeps the count right and turns a
    // scene that fails to load during a frame into a script error. A frame that throws is not
    // counted.
    void frame() {
        try {
            engine().runFrame(delta_);
        } catch (const SceneError& e) {
            throw RunError{e.what()};
        }
        ++framesRun_;
    }

    // Callers build both texts before the call, even when the check holds, so making them must
    // work in either case; expectOpened, for one, uses value_or because there may be no link.
    static void expect(bool holds, std::string expected, std::string actual) {
        if (!holds) throw CheckFailed{std::move(expected), std::move(actual)};
    }

    // Scenes and frames.
    void openScene(const Args& a) {
        try {
            engine().openScene(a[0]);
        } catch (const SceneError& e) {
            throw RunError{e.what()};
        }
    }
    void restart(const Args&) { start(); }
    // The count goes down from N, so 0 runs no frame.
    void runFrames(const Args& a) {
        for (long long i = toWhole(a[0]); i > 0; --i) frame();
    }
    void runUntilScene(const Args& a) {
        // The parser lets the second argument be left out, so its presence is tested before it is
        // read.
        const long long limit = a.size() > 1 ? toWhole(a[1]) : 1000;
        for (long long i = 0; engine().sceneName() != a[0]; ++i) {
            // The loop's condition is tested before the limit: with a limit of 2 the scene is
            // looked at three times, around two frames. A limit of 0 makes the command a plain
            // check.
            if (i == limit) throw CheckFailed{"scene " + a[0], "scene " + std::string(engine().sceneName())};
            frame();
        }
    }
    void runUntilLabel(const Args& a) {
        const long long limit = a.size() > 2 ? toWhole(a[2]) : 1000;
        // Looks the label up afresh each time, since a frame can replace the scene and with it the
        // node. No scene, no object and no label all give nullopt, which equals no text, not even
        // an empty one.
        auto shown = [&]() -> std::optional<std::string> {
            Node* node = engine().scene() ? engine().scene()->find(a[0]) : nullptr;
            if (node && node->label()) return node->label()->text();
            return std::nullopt;
        };
        for (long long i = 0; shown() != a[1]; ++i) {
            if (i == limit) throw CheckFailed{a[1], shown().value_or("(no label at " + a[0] + ")")};
            frame();
        }
    }
    // Kept here and not in the engine; frame() hands it over each time.
    void setDelta(const Args& a) { delta_ = toFloat(a[0]); }
    void setLoadSteps(const Args& a) {
        // Stored as well as applied, so that start() can give it to the next engine.
        loadSteps_ = static_cast<int>(toWhole(a[0]));
        engine().setLoadSteps(loadSteps_);
    }
    // Not stored, unlike the load steps: after a `restart` the random source begins as in a new
    // run.
    void setSeed(const Args& a) { engine().setSeed(static_cast<std::uint32_t>(toWhole(a[0]))); }
    void turn(const Args& a) { object(a[0]).setOn(a[1] == "on"); }

    // Player and platform.
    void press(const Args& a) {
        Node& button = object(a[0]);
        if (!button.button()) throw RunError{"\"" + a[0] + "\" is not a button"};
        // A button that is off counts as a failed check, with an expected and an actual state,
        // while an object that is no button at all is an error in what the script asks for.
        expect(button.isActive(), "button " + a[0] + " can be clicked", "it is off");
        // This only queues the click; its actions run in the next frame, so a check placed right
        // after `press` still sees the state before it.
        engine().click(button);
    }
    // The call itself queues the step back and tells whether a screen offers one; it is made in
    // the argument, so it happens whether or not the check then holds.
    void back(const Args&) { expect(engine().back(), "a screen to go back to", "none on screen"); }
    void logScreen(const Args&) {
        Scene* scene = engine().scene();
        if (!scene) throw RunError{"no scene is open"};
        // Indexed by the item's kind, so the names must stand in the order of SeenKind's values; a
        // kind added there needs its word here.
        static constexpr const char* kKinds[] = {"button", "label", "input", "image"};
        const std::vector<SeenItem> items = seenItems(*scene, false);
        // The number comes first, so a reader of the log knows how many of the lines after it
        // belong to the list.
        engine().log("screen: " + std::to_string(items.size()));
        for (const SeenItem& item : items) {
            std::string line =
                std::string("  ") + kKinds[static_cast<int>(item.kind)] + " " + item.node->path() + " ";
            if (item.kind == SeenKind::image) {
                line += item.text;
            } else {
                line += '"';
                for (const char c : item.text) {
                    // A quote or backslash within the text gets a backslash before it, so the
                    // closing quote of the line stays recognizable: a "b" is logged as "a \"b\"".
                    if (c == '"' || c == '\\') line += '\\';
                    line += c;
                }
                line += '"';
            }
            engine().log(line);
        }
    }
    void call(const Args& a) {
        // Three lookups lead to the action: the object, its component of the class, and the
        // action's name in that component's info. Each has its own message, so a failure tells
        // which of the three words is wrong.
        ComponentSlot* slot = object(a[0]).componentOfClass(a[1]);
        if (!slot) throw RunError{"\"" + a[0] + "\" has no component " + a[1]};
        const ActionInfo* action = slot->info->action(a[2]);
        if (!action) throw RunError{a[1] + " has no action \"" + a[2] + "\""};
        engine().call(*slot, *action);
    }
    void enter(const Args& a) {
        Node& trigger = object(a[0]);
        if (!trigger.triggerSize()) throw RunError{"\"" + a[0] + "\" has no trigger"};
        // object() throws and does not return null, so the null test below concerns only the
        // default, the object tagged "Player".
        Node* body = a.size() > 1 ? &object(a[1]) : scene().firstTagged("Player");
        if (!body) throw RunError{"no object is tagged \"Player\""};
        engine().enter(trigger, *body);
    }
    void type(const Args& a) { part(a[0], &Node::input, "text input").setText(a[1]); }
    void setKey(const Args& a) {
        // The change runs inside fixture() and on the current Program's store, so the game sees
        // the new text through the same store that it reads from.
        fixture([&] { program_->store().write(a[0], a[1]); });
    }
    void deleteKey(const Args& a) {
        fixture([&] { program_->store().remove(a[0]); });
    }
    // Fixtures always succeed, whatever the script made of the disk.
    template <class F>
    void fixture(F&& change) {
        // The disk's state is remembered, the disk made to work for the one change, and the state
        // put back on both ways out. After `disk full`, a `set-key` therefore writes its text, and
        // the game's next write that must touch the disk fails again.
        const bool full = disk_.full();
        disk_.setFull(false);
        try {
            change();
        } catch (const std::exception& e) {
            disk_.setFull(full);
            // Any other failure, such as a real error of the folder, stops the script with its
            // message.
            throw RunError{e.what()};
        }
        disk_.setFull(full);
    }
    // Acts on the runner's own disk, through which the Program reaches its files; since that
    // object is kept, a `restart` does not heal a full disk.
    void setDisk(const Args& a) { disk_.setFull(a[0] == "full"); }
    void setResolutions(const Args& a) {
        // The new list replaces the old one, so a command without sizes leaves it empty.
        resolutions_.clear();
        for (const std::string& size : a) {
            // The parser has found the 'x' and a positive 32-bit number on each side, so neither
            // the split nor the casts can go wrong: "1280x720" gives 1280 and 720.
            const size_t x = size.find('x');
            resolutions_.push_back({static_cast<int>(toWhole(size.substr(0, x))),
                                    static_cast<int>(toWhole(size.substr(x + 1)))});
        }
        engine().setSupportedResolutions(resolutions_);
    }
    void setAds(const Args& a) {
        // `ads fail` alone means failure after 1 frame, also when an earlier `ads` had set more:
        // both values are replaced each time.
        adAnswers_ = {a[0] == "ok", a.size() > 1 ? static_cast<int>(toWhole(a[1])) : 1};
        engine().setAdAnswers(adAnswers_);
    }
    void renderAudio(const Args& a) {
        // The block is kept for expectSample, and the next `audio` replaces it. Both casts fit,
        // since the row bounds the two numbers.
        lastBlock_ = engine().renderAudio(static_cast<int>(toWhole(a[0])), static_cast<int>(toWhole(a[1])));
    }
    // The autopilot drives for S seconds of game time, or until the scene switches; with `keys`, as a
    // person at a keyboard carries out what it wants.
    void drive(const Args& a) {
        const double seconds = toFloat(a[0]);
        // The only word that the row allows here is "keys", so its presence says enough.
        const bool keys = a.size() > 1;
        // The number of scenes opened is compared, not the name, so opening the same scene again
        // ends the drive too.
        const long long scenes = engine().scenesOpened();
        Autopilot autopilot;
        KeyDriver keyDriver;
        bool drove = false;
        int stoodStill = 0;
        // Both conditions are tested before a frame, so `drive 0` runs none, and a frame that
        // switches the scene is the last one.
        for (double driven = 0; driven < seconds && engine().scenesOpened() == scenes;) {
            // The car and the scene are fetched anew for each frame, so nothing is held from one
            // frame to the next that the frame could have changed.
            const auto car = engine().playerCar();
            // The decision is made before the frame runs, so the key driver is told the game time
            // to come, the frame's length times the speed factor; the autopilot needs no time.
            const auto input = keys ? keyDriver.decide(scene(), car, delta_ * engine().speedFactor())
                                    : autopilot.decide(scene(), car);
            drove = drove || input;
            // Without a course or a car there is no decision, and the input is set to zero instead
            // of keeping the last one.
            engine().setDriveInput(input.value_or(DriveInput{}));
            frame();
            // Counts the game time that the frame really had, not `delta`, so the frames needed
            // for the same S change with the speed factor.
            driven += engine().frameDelta();
            // Starts again from 0 at the first frame with game time, so only an unbroken row of
            // 1000 still frames fails. Without this count the loop would not end at speed factor
            // 0, since `driven` would stop growing.
            stoodStill = engine().frameDelta() > 0 ? 0 : stoodStill + 1;
            if (stoodStill == kStandStillFrames)
                throw RunError{"drive: game time has stood still for " + std::to_string(kStandStillFrames) +
                               " frames (speed factor or delta 0)"};
        }
        // Lets go of the car, or it would keep the last decision in the frames that the script
        // runs next.
        engine().setDriveInput({});
        // One frame with a decision is enough to pass. `drive 0` is excepted because it has no
        // frame in which it could have driven.
        if (!drove && seconds > 0)
            throw RunError{"drive: scene \"" + scene().name +
                           "\" has no active course or no active car tagged \"Player\""};
    }

    // A player's hands on the car, from the next frame on: what `carsim play --record` writes.
    void steer(const Args& a) {
        // Players are counted from 1 in the script and from 0 in the engine: "2" becomes index 1,
        // and "1" or nothing becomes 0.
        const size_t player = a.size() > 3 && a[3] == "2" ? 1 : 0;
        engine().setDriveInput({toFloat(a[0]), toFloat(a[1]), toFloat(a[2])}, player);
    }

    // Checks.
    void expectScene(const Args& a) {
        expect(engine().sceneName() == a[0], a[0], std::string(engine().sceneName()));
    }
    void expectKeyIn(const std::filesystem::path& folder, const Args& a) {
        const RegularFile file = readKey(folder, a[0]);
        // read() is tested before the text: a missing or unreadable file can leave the text empty,
        // and would otherwise pass as a key that holds "".
        expect(file.read() && file.text == a[1], "\"" + a[1] + "\"", shownKey(file));
    }
    void expectKey(const Args& a) { expectKeyIn(options_.dataFolder, a); }
    void expectOwnKey(const Args& a) { expectKeyIn(options_.ownFolder, a); }
    void expectNoKey(const Args& a) {
        const RegularFile file = readKey(options_.dataFolder, a[0]);
        // Only a file that is not there passes; one that is there but cannot be read fails, and
        // the actual value tells its problem.
        expect(file.missing, "no key " + a[0], shownKey(file));
    }
    // Looks at the object's own flag, where `press` asks isActive(), which depends on the parents
    // too.
    void expectOn(const Args& a) { expect(object(a[0]).isOn(), a[0] + " on", "off"); }
    void expectOff(const Args& a) { expect(!object(a[0]).isOn(), a[0] + " off", "on"); }
    void expectLabel(const Args& a) {
        const std::string& text = part(a[0], &Node::label, "label").text();
        expect(text == a[1], "\"" + a[1] + "\"", "\"" + text + "\"");
    }
    // The cursor counts every line logged in the run, also those that the bounded log has dropped since:
    // a dropped line can no longer be matched.
    void expectLog(const Args& a) {
        const auto& lines = log_.lines();
        const size_t dropped = log_.dropped();
        // `n` numbers the lines from the start of the run, and line `n` stands at index n -
        // dropped. With 100 lines dropped and the cursor at 120 the search begins at index 20;
        // with the cursor at 40 it begins at the oldest line kept, number 100.
        for (size_t n = std::max(logCursor_, dropped); n < dropped + lines.size(); ++n) {
            if (lines[n - dropped] != a[0]) continue;
            // The cursor moves to the line after the match, past the lines skipped on the way, so
            // checks must follow the order in which the lines are logged. A failed search leaves
            // it where it was.
            logCursor_ = n + 1;
            return;
        }
        std::string actual = "none after line " + std::to_string(logCursor_);
        if (dropped > logCursor_)
            actual += " (lines " + std::to_string(logCursor_ + 1) + " to " + std::to_string(dropped) +
                      " were dropped to keep the log bounded)";
        throw CheckFailed{"a log line \"" + a[0] + "\"", actual};
    }
    // Only the lines that the bounded log still holds.
    void expectNoLog(const Args& a) {
        // Finds the text anywhere in a line, unlike expectLog, which wants the whole line, and
        // ignores the cursor. The first line that contains it is shown as the actual value.
        for (const std::string& line : log_.lines())
            expect(line.find(a[0]) == std::string::npos, "no log line with \"" + a[0] + "\"",
                   "\"" + line + "\"");
    }
    void expectPosition(const Args& a) {
        const Vec3 actual = object(a[0]).worldPosition();
        const Vec3 wanted{toFloat(a[1]), toFloat(a[2]), toFloat(a[3])};
        // Each axis must be within the tolerance by itself; the message shows all three, so the
        // one that is off can be picked out.
        expect(near(actual.x, wanted.x, 1e-4f) && near(actual.y, wanted.y, 1e-4f) &&
                   near(actual.z, wanted.z, 1e-4f),
               show(wanted), show(actual));
    }
    void expectRotation(const Args& a) {
        const Vec3 actual = object(a[0]).localEuler();
        const Vec3 wanted{toFloat(a[1]), toFloat(a[2]), toFloat(a[3])};
        // The axes are compared one by one, so -90 matches 270, but another triple for the same
        // rotation does not match: (180, 0, 180) and (0, 180, 0) turn an object alike and still
        // differ here. The script has to write the form that localEuler() gives back.
        expect(
            nearAngle(actual.x, wanted.x) && nearAngle(actual.y, wanted.y) && nearAngle(actual.z, wanted.z),
            show(wanted), show(actual));
    }
    void expectSpeed(const Args& a) {
        // The expected side repeats the number as the script wrote it; only the actual one goes
        // through show().
        expect(near(engine().speedFactor(), toFloat(a[0]), 1e-5f), a[0], show(engine().speedFactor()));
    }
    void expectStep(const Args& a) {
        expect(near(engine().physicsStep(), toFloat(a[0]), 1e-5f), a[0], show(engine().physicsStep()));
    }
    void expectGravity(const Args& a) {
        const Vec3 g = engine().gravity();
        const Vec3 wanted{toFloat(a[0]), toFloat(a[1]), toFloat(a[2])};
        expect(near(g.x, wanted.x, 1e-5f) && near(g.y, wanted.y, 1e-5f) && near(g.z, wanted.z, 1e-5f),
               show(wanted), show(g));
    }
    void expectAudioPaused(const Args& a) {
        // The two words must be the ones in the row's "true|false", since the argument is compared
        // as text.
        const std::string actual = engine().audioPaused() ? "true" : "false";
        expect(actual == a[0], a[0], actual);
    }
    void expectFrameRate(const Args& a) {
        // A whole number, compared exactly; it may be negative, as the cap of -1 is.
        expect(engine().frameRateCap() == toWhole(a[0]), a[0], std::to_string(engine().frameRateCap()));
    }
    void expectResolution(const Args& a) {
        const Resolution r = engine().requestedResolution();
        std::string actual = std::to_string(r.width) + " " + std::to_string(r.height);
        std::string wanted = a[0] + " " + a[1];
        // The mode joins both texts only when the script gives one, so `expect-resolution 1280
        // 720` passes in either mode, while a third word makes the comparison "1280 720 full"
        // against what was requested.
        if (a.size() > 2) {
            actual += engine().requestedFullScreen() ? " full" : " window";
            wanted += " " + a[2];
        }
        expect(actual == wanted, wanted, actual);
    }
    void expectCamera(const Args& a) {
        const CameraPort& camera = part(a[0], &Node::camera, "camera");
        // The parser lets only three words through, so whatever is neither "depth" nor "far" is
        // "aspect". A fourth choice in the row would need its own branch here.
        const float actual = a[1] == "depth" ? camera.depth()
                             : a[1] == "far" ? camera.farClip()
                                             : camera.aspect();
        expect(near(actual, toFloat(a[2]), 1e-5f), a[1] + " " + a[2], a[1] + " " + show(actual));
    }
    void expectSample(const Args& a) {
        const auto index = static_cast<size_t>(toWhole(a[0]));
        // Before the first `audio`, and after one of 0 frames, the block is empty and every index
        // is an error. A Count is not negative, so the cast keeps its value.
        if (index >= lastBlock_.size())
            throw RunError{"the last audio block has " + std::to_string(lastBlock_.size()) + " samples"};
        expect(near(lastBlock_[index], toFloat(a[1]), 1e-6f), a[1], show(lastBlock_[index]));
    }
    void expectOpened(const Args& a) {
        const auto& link = engine().lastOpenedLink();
        // An optional without a link equals no text, so the check fails even for "" when nothing
        // was opened.
        expect(link == a[0], a[0], link.value_or("no link opened"));
    }
    void expectQuit(const Args&) { expect(engine().quitRequested(), "a request to quit", "none"); }
    void expectBanner(const Args& a) {
        // As with the audio check, these words must stay the same as the choices in the row.
        const std::string actual = engine().bannerShown() ? "shown" : "hidden";
        expect(actual == a[0], a[0], actual);
    }
    void expectShape(const Args& a) {
        // Asks the engine's shaper directly, so the check works with no scene open. It passes the
        // native ads' own options, so a change to those shows up here.
        const std::string shaped = engine().services().shaper.shape(a[0], kAdTextShaping);
        expect(shaped == a[1], "\"" + a[1] + "\"", "\"" + shaped + "\"");
    }

    const Registry& registry_;
    // Only a reference: the options must outlive the runner, as they do in runScript, where the
    // runner is a local.
    const ScriptRunOptions& options_;
    SceneLibrary library_;
    Log log_;
    PosixFileSystem posix_;
    // Built on `posix_`, which is therefore declared before it.
    SwitchableDisk disk_;
    Settings settings_;
    AdCatalogue adCatalogue_;
    // Declared after the library, log, disk and settings, so it is destroyed before them, while
    // what it refers to still exists.
    std::unique_ptr<Program> program_;

    // A script that does not set `delta` runs at 60 frames to the second of real time.
    float delta_ = 1.0f / 60.0f;
    int loadSteps_ = 3;
    std::vector<Resolution> resolutions_{{1280, 720}};
    AdAnswers adAnswers_;  // a run starts with ok after 1 frame, whatever the settings say
    // Empty until the first `audio`; a `restart` does not clear it.
    std::vector<float> lastBlock_;
    // The number of the first line that the next `expect-log` may match, counted over the whole
    // run and not as an index into the lines kept. It only grows.
    size_t logCursor_ = 0;
    // Counts over restarts, as the final line of the report covers the whole script.
    long long framesRun_ = 0;
};

namespace {

// An audio block is at most 65 536 frames of 8 channels (524 288 samples, 2 MiB): larger than any
// block a sound device hands over, small enough that a mistyped size cannot exhaust the memory.
constexpr std::int64_t kMostAudioFrames = 65536;
// Both limits stand in the `audio` row as ScriptParam::most, so `audio 65537 2` is refused while
// the script is parsed, before any command has run.
constexpr std::int64_t kMostAudioChannels = 8;

using K = ScriptKind;
using R = ScriptRun;

}  // namespace

// Every command: one row with its name, the member that runs it, its line in docs/session-scripts.md
// (a test compares them) and its parameters.
const std::vector<ScriptSection> ScriptRun::kSections = {
    {"Scenes and frames",
     "",
     {
         {"scene",
          &R::openScene,
          "switch to NAME now, as a switch that a handler requested would at the end of a frame: global "
          "settings, class-wide values, the random source and the store carry over; queued presses, "
          "calls "
          "and enters are dropped with the old scene",
          {{"NAME", K::Text}}},
         {"restart", &R::restart,
          "end the program and start it again on the same folders: no scene; global settings, class-wide "
          "values, time since start, frame count and the random source (seed 0) as at the start; the "
          "files, the log with its cursor, and the script's own settings (`delta`, `load-frames`, `ads`, "
          "`resolutions`, `disk`) stay"},
         {"frames", &R::runFrames, "run N frames (`frames 0` runs none)", {{"N", K::Count}}},
         {"until-scene",
          &R::runUntilScene,
          "run frames until NAME is the current scene, tested before each frame (so a met condition runs "
          "none); fail after N frames (default 1000)",
          {{"NAME", K::Text}},
          {{"N", K::Count}}},
         {"until-label",
          &R::runUntilLabel,
          "run frames until the label at PATH shows TEXT, tested before each frame; fail after N frames "
          "(default 1000). PATH may lead nowhere yet (the label may come with a later scene)",
          {{"PATH", K::Text}, {"TEXT", K::Text}},
          {{"N", K::Count}}},
         {"delta",
          &R::setDelta,
          "real duration of each following frame in seconds (0 or more): a decimal number, held as the "
          "nearest 32-bit float",
          {{"S", K::Duration}}},
         {"load-frames",
          &R::setLoadSteps,
          "an asynchronous load started from now on reaches 0.9 after N load steps (N ≥ 1, default 3); "
          "the timing is in docs/frame.md (\"Loads\")",
          {{"N", K::Positive}}},
         {"seed",
          &R::setSeed,
          "seed of the random source (0 … 2³²−1): a 32-bit Mersenne Twister (std::mt19937) seeded with "
          "N, whose whole number in [a, b) is a + (next draw mod (b − a)), so every build draws alike",
          {{"N", K::Seed}}},
         {"turn",
          &R::turn,
          "turn the object at PATH on or off now, as a handler would (turning on creates what becomes "
          "active)",
          {{"PATH", K::Text}, {"on|off", K::Choice}}},
     }},
    {"Player and platform",
     "",
     {
         {"back", &R::back,
          "the player's Back key (Escape, the phone's back key): in the next frame's input step, the "
          "active screen's `up` is shown, or clicked when it is a button (docs/scene-format.md, "
          "\"Screens\"); fails as a check when no active screen has an `up`"},
         {"press",
          &R::press,
          "click the button at PATH: its bound actions run in the next frame's input step, in the order "
          "of the presses; a button that is off (itself or inside an object that is off) cannot be "
          "clicked, and the press fails as a check",
          {{"PATH", K::Text}}},
         {"call",
          &R::call,
          "call the public action of the first component of class CLASS on PATH in the next input step, "
          "whether the object is on or off; presses and calls run in the order of their commands",
          {{"PATH", K::Text}, {"CLASS", K::Text}, {"ACTION", K::Text}}},
         {"enter",
          &R::enter,
          "one entry: in the physics stage of the next frame BODY (default: the first object, in scene "
          "order, tagged `Player`) enters the trigger at TRIGGER, exactly as a body that begins to "
          "overlap it, and nothing is moved; several enters are entries in their order, after the "
          "entries that motion made; while physics is stopped (speed factor or step 0) the entry waits "
          "for the first frame in which it runs; nothing happens when the trigger's or the body's "
          "object is off then",
          {{"TRIGGER", K::Text}},
          {{"BODY", K::Text}}},
         {"type", &R::type, "set the text of the input at PATH now", {{"PATH", K::Text}, {"TEXT", K::Text}}},
         {"set-key",
          &R::setKey,
          "write a save key as a fixture, through the game's store (always succeeds, even on a full "
          "disk)",
          {{"KEY", K::Key}, {"TEXT", K::Text}}},
         {"delete-key",
          &R::deleteKey,
          "remove a save key as a fixture, through the game's store (always succeeds, even on a full "
          "disk; removing a missing key does nothing)",
          {{"KEY", K::Key}}},
         {"disk",
          &R::setDisk,
          "from now on every write of the store that must touch the disk fails as on a full disk "
          "(`write: No space left on device`) / succeeds again",
          {{"full|ok", K::Choice}}},
         {"resolutions",
          &R::setResolutions,
          "the platform's list of supported resolutions, first to last (with no size, the list is "
          "empty)",
          {},
          {{"WxH", K::Size}},
          true},
         {"ads",
          &R::setAds,
          "start-ups, requests and shows made from now on are answered, with success or failure, in the "
          "input step of the FRAMES-th frame after the call (FRAMES ≥ 1, default 1), in the order of the "
          "calls and before that step's clicks; answers due to components of a scene that has ended "
          "reach no component, except that a native ad's successful response still becomes its class's "
          "response id, a value that outlives scenes. A show of an ad that was never fetched (an empty "
          "or unknown response id) fails, also under `ok`; an interstitial is shown once per fetch, and "
          "reports opened at its answer and closed FRAMES frames later; a native ad can be shown again; "
          "the standard banner is on screen from the answer of a successful show, `hide` and `display` "
          "act at once whatever the mode (`display` before any successful show puts up nothing), and a "
          "failed show leaves the banner as it was. A run starts with `ok` after 1 frame whatever the "
          "settings say. The network itself: docs/ads.md",
          {{"ok|fail", K::Choice}},
          {{"FRAMES", K::Positive}}},
         {"audio",
          &R::renderAudio,
          "run one block of FRAMES × CHANNELS samples (zeros before the handlers; FRAMES from 0, an "
          "empty block as a sound device can hand over, to 65 536; CHANNELS from 1 to 8; so a block "
          "holds at most 524 288 samples, and a larger one is a malformed line) through the "
          "onAudioBlock handlers of every active component, on the audio thread, and wait for it; the "
          "audio clock then advances by FRAMES / 48 000 s; lines that the handlers log reach the log at "
          "the start of the next frame",
          {{"FRAMES", K::Count, kMostAudioFrames}, {"CHANNELS", K::Positive, kMostAudioChannels}}},
         {"drive",
          &R::drive,
          "the autopilot drives the player's car through the physics along the active scene's course "
          "for S seconds of game time (a decimal number, 0 or more: the sum of the frames' deltas), or "
          "until the scene switches: the run then stops driving at the end of that frame. The frames use "
          "the script's `delta`; before each, the autopilot sets the drive input from the first active "
          "object with a `course` and the first active car tagged `Player`, within the car's limits, so "
          "a course that a driver can win is won by real motion; afterwards the input is all zero again. "
          "Fails when no frame had a course and a car to drive, or when game time stands still for 1000 "
          "frames in a row. With `keys`, the car is driven as a person at a keyboard drives: each of "
          "forward, brake, left and right is fully on or off, chosen again only every 0.25 s of game "
          "time (a person's reaction; the first choice in the first frame), and the car is steered "
          "through the same response as the desktop keyboard's (`engine/key_driving.h`: the wheel turns "
          "at a person's pace, the lock narrows with speed). The keys are chosen from what the "
          "autopilot, driving a little more gently and looking further ahead, wants: forward or brake "
          "when it asks for more than 0.3 of either; of left, neither and right, the one that leaves "
          "the car's wheel, 0.4 s on, nearest to what it would then ask. A course this driver wins "
          "within its clock is one a person at a keyboard can win (tests/scripts/story-keys.script wins "
          "missions 1 to 8 so). How it drives: docs/physics.md",
          {{"S", K::Duration}},
          {{"keys", K::Choice}}},
         {"steer",
          &R::steer,
          "from the next frame on, the drive input of player 1 (the first active car tagged `Player`; "
          "`2`: the second, the two-player city's) until it is set again, as a player's keys or "
          "controller give it: THROTTLE from −1 (full reverse) to 1, BRAKE from 0 to 1, STEER from −1 "
          "(left) to 1 (right), beyond the ranges clamped (docs/physics.md, \"A car\"). `carsim play "
          "--record` writes one whenever a player's input changes, before the frame it holds for; a "
          "`drive` ends with the input at zero",
          {{"THROTTLE", K::Decimal}, {"BRAKE", K::Decimal}, {"STEER", K::Decimal}},
          {{"1|2", K::Choice}}},
     }},
    {"Checks",
     "Numbers compare within 1e-5 unless said.",
     {
         {"expect-scene",
          &R::expectScene,
          "the current scene is NAME (`\"\"`: no scene is open)",
          {{"NAME", K::Text}}},
         {"expect-key",
          &R::expectKey,
          "the key's file in the data folder holds exactly TEXT, read as the save store reads it: a path "
          "that holds a folder, a FIFO, a device or a symbolic link, a file above the store's 1 MiB, or "
          "a file that cannot be read, fails the check, and the actual value says why",
          {{"KEY", K::Key}, {"TEXT", K::Text}}},
         {"expect-no-key",
          &R::expectNoKey,
          "the key's file in the data folder does not exist, read as `expect-key` reads it",
          {{"KEY", K::Key}}},
         {"expect-own-key",
          &R::expectOwnKey,
          "the same as `expect-key`, in the app's own data folder",
          {{"KEY", K::Key}, {"TEXT", K::Text}}},
         {"expect-on",
          &R::expectOn,
          "the object's own on/off flag is on (not whether it is active)",
          {{"PATH", K::Text}}},
         {"expect-off",
          &R::expectOff,
          "the object's own on/off flag is off (not whether it is active)",
          {{"PATH", K::Text}}},
         {"expect-label", &R::expectLabel, "the label's text", {{"PATH", K::Text}, {"TEXT", K::Text}}},
         {"expect-log",
          &R::expectLog,
          "searching forward from the log cursor (the start of the run, then the line after the last "
          "match), a line equals TEXT; the cursor moves past it, so one line never serves two checks. "
          "Only the lines the log still keeps (below) can match",
          {{"TEXT", K::Text}}},
         {"expect-no-log",
          &R::expectNoLog,
          "no line logged so far in the run, of those the log still keeps, contains TEXT",
          {{"TEXT", K::Text}}},
         {"expect-position",
          &R::expectPosition,
          "the object's world position (within 1e-4)",
          {{"PATH", K::Text}, {"X", K::Decimal}, {"Y", K::Decimal}, {"Z", K::Decimal}}},
         {"expect-rotation",
          &R::expectRotation,
          "the object's rotation relative to its parent as Euler degrees in the convention of the scene "
          "file's `rotation` (so turning (0, 0, 0) by (0, a, 0) about the object's own axes reads (0, a, "
          "0)), read back with X in [−90, 90], compared modulo 360 (within 1e-3)",
          {{"PATH", K::Text}, {"X", K::Decimal}, {"Y", K::Decimal}, {"Z", K::Decimal}}},
         {"expect-speed", &R::expectSpeed, "the engine's speed factor", {{"X", K::Decimal}}},
         {"expect-step", &R::expectStep, "the engine's physics step", {{"X", K::Decimal}}},
         {"expect-gravity",
          &R::expectGravity,
          "the engine's gravity",
          {{"X", K::Decimal}, {"Y", K::Decimal}, {"Z", K::Decimal}}},
         {"expect-audio-paused",
          &R::expectAudioPaused,
          "whether the engine's audio is paused",
          {{"true|false", K::Choice}}},
         {"expect-framerate",
          &R::expectFrameRate,
          "the engine's frame-rate cap (−1: none)",
          {{"N", K::Integer}}},
         {"expect-resolution",
          &R::expectResolution,
          "the last requested resolution as requested (listed or not; the start state until the first "
          "request), and its mode when given",
          {{"W", K::Positive}, {"H", K::Positive}},
          {{"full|window", K::Choice}}},
         {"expect-camera",
          &R::expectCamera,
          "a camera's value (an aspect stays as set until set again)",
          {{"PATH", K::Text}, {"depth|far|aspect", K::Choice}, {"X", K::Decimal}}},
         {"expect-sample",
          &R::expectSample,
          "sample I of the last audio block (within 1e-6)",
          {{"I", K::Count}, {"X", K::Decimal}}},
         {"expect-opened",
          &R::expectOpened,
          "the last link the game asked the system to open",
          {{"LINK", K::Text}}},
         {"expect-quit", &R::expectQuit,
          "the game has asked to quit (headless, the request is recorded and the run goes on)"},
         {"expect-banner",
          &R::expectBanner,
          "whether the ad network's standard banner is on screen",
          {{"shown|hidden", K::Choice}}},
         {"screen", &R::logScreen,
          "log what a player sees now: a line `screen: N`, then N lines, one for each label, button, "
          "input and picture whose object is on (itself and every parent) and that the front end would "
          "draw (screens, cycles and messages as docs/scene-format.md, \"Screens\", says), in drawing "
          "order: `  button PATH \"TEXT\"`, `  label PATH \"TEXT\"`, `  input PATH \"TEXT\"`, `  image "
          "PATH FILE`, TEXT as stored (`\\\"` and `\\\\` escaped); the developer overlay that a player "
          "does not see is left out"},
         {"expect-shape",
          &R::expectShape,
          "the platform's text shaper (GNU FriBidi), with the options that the native ads use "
          "(diacritic marks not shown, digits as Arabic-Indic digits U+0660–U+0669), turns the "
          "logical-order TEXT into exactly SHAPED (presentation forms, visual order, no filler "
          "characters), as a scene author checks a Persian text before storing it",
          {{"TEXT", K::Text}, {"SHAPED", K::Text}}},
     }},
};

// The table is filled when the program starts, so another source file's static initializer must
// not rely on this call: the order between the two is not fixed.
const std::vector<ScriptSection>& scriptSections() {
    return ScriptRun::kSections;
}

namespace {

// Names the place in the form file:line: source, before the lines that say what went wrong; the
// three handlers in runScript share it.
void report(std::ostream& out, const std::filesystem::path& script, const ScriptCommand& command) {
    out << script.string() << ":" << command.line << ": " << command.source << "\n";
}

}  // namespace

// Returns 0 when every command passed, 1 when the game could not start or a command failed, and 2
// when the script could not be read or parsed. The messages go to `out` in each case.
int runScript(const Registry& registry, const ScriptRunOptions& options, std::ostream& out) {
    const RegularFile script = readRegularFile(options.script);
    if (!script.read()) {
        // A missing script has no problem text of its own, so its message is written here.
        out << "carsim run: cannot read the script " << options.script.string() << ": "
            << (script.missing ? "there is no such file" : script.problem) << "\n";
        return 2;
    }
    const ParsedScript parsed = parseScript(script.text);
    if (!parsed.errors.empty()) {
        // All errors of the script are listed at once, and nothing runs, however many good lines
        // stand before the first bad one.
        for (const ScriptError& error : parsed.errors)
            out << options.script.string() << ":" << error.line << ": " << error.message << "\n";
        return 2;
    }
    // Built only after a clean parse, because the constructor already starts the game on the real
    // folders. The pointer is declared outside the try so that the runner lives on after it.
    std::unique_ptr<ScriptRun> runner;
    try {
        runner = std::make_unique<ScriptRun>(registry, options);
    } catch (const std::exception& e) {
        // This is where a data folder that another copy of the game holds is reported; no script
        // line is named, since none has run.
        out << "carsim run: " << e.what() << "\n";
        return 1;
    }
    for (const ScriptCommand& command : parsed.commands) {
        // The first failure ends the run, since the commands after it would act on a state that
        // the script did not expect.
        try {
            (runner.get()->*command.action)(command.args);
        } catch (const CheckFailed& failed) {
            // CheckFailed and RunError are plain structs, not std::exception, so each needs a
            // handler of its own.
            report(out, options.script, command);
            out << "  expected: " << failed.expected << "\n  actual:   " << failed.actual << "\n";
            return 1;
        } catch (const RunError& error) {
            report(out, options.script, command);
            out << "  error: " << error.message << "\n";
            return 1;
        } catch (const std::exception& error) {
            // Whatever else the engine or the library throws from an action also ends as a report
            // with the script's line.
            report(out, options.script, command);
            out << "  error: " << error.what() << "\n";
            return 1;
        }
    }
    // The commands are those parsed, without blank and comment lines; the frames are those that
    // finished, whichever command ran them.
    out << "script passed: " << parsed.commands.size() << " commands, " << runner->frames() << " frames\n";
    return 0;
}

}  // namespace carsim
