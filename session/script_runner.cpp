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
    const size_t start = text.starts_with('+') ? 1 : 0;
    float value = 0;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

long long toWhole(const std::string& text) {
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string show(float value) {
    std::ostringstream out;
    out.precision(9);
    out << value;
    return out.str();
}

std::string show(Vec3 v) {
    return show(v.x) + " " + show(v.y) + " " + show(v.z);
}

bool near(float actual, float expected, float tolerance) {
    return std::abs(actual - expected) <= tolerance;
}

// Euler angles compare modulo 360.
bool nearAngle(float actual, float expected) {
    const double difference = std::remainder(static_cast<double>(actual) - expected, 360.0);
    return std::abs(difference) <= 1e-3;
}

// What a check shows as the actual state of a key's file.
// A key's file read as the save store reads it: a link, a pipe or a file above the store's bound is
// a read failure, not a text.
RegularFile readKey(const std::filesystem::path& folder, const std::string& key) {
    RegularFile file;
    const std::string error = PosixFileSystem().readFile(folder.string() + key, FileSaveStore::largestText,
                                                         file.text, file.missing);
    if (!file.missing) file.problem = error;
    return file;
}

std::string shownKey(const RegularFile& file) {
    if (file.missing) return "no such key";
    if (!file.problem.empty()) return "the key's file cannot be read: " + file.problem;
    return "\"" + file.text + "\"";
}

// Does what a parsed script asks for. Its actions are private: they run only as a parsed command's
// action, whose arguments the parser has checked.
class Runner final : public ScriptActions {
public:
    Runner(const Registry& registry, const ScriptRunOptions& options)
        : registry_(registry),
          options_(options),
          library_(options.sceneFolders),
          log_(0, true),
          disk_(posix_),
          settings_(loadSettings(options.contentFolder)),
          adCatalogue_(readAdCatalogue(options.contentFolder)) {
        start();
    }

    long long frames() const { return framesRun_; }

private:
    using Args = ScriptArgs;
    static constexpr int kStandStillFrames = 1000;  // frames without game time after which drive fails

    void start() {
        program_.reset();
        ProgramSetup setup{registry_,           library_,           log_,      disk_,
                           options_.dataFolder, options_.ownFolder, settings_, {}};
        setup.adCatalogue = adCatalogue_;
        program_ = std::make_unique<Program>(setup);
        engine().setLoadSteps(loadSteps_);
        engine().setAdAnswers(adAnswers_);
        engine().setSupportedResolutions(resolutions_);
    }
    Engine& engine() { return program_->engine(); }

    Scene& scene() {
        if (!engine().scene()) throw RunError{"no scene is open"};
        return *engine().scene();
    }
    Node& object(const std::string& path) {
        Node* node = scene().find(path);
        if (!node)
            throw RunError{"the path \"" + path + "\" leads nowhere in scene \"" + scene().name + "\""};
        return *node;
    }
    // The part that `get` finds on the object at `path` (Node::label, Node::camera…).
    template <class Part>
    Part& part(const std::string& path, Part* (Node::*get)(), const char* what) {
        Node& node = object(path);
        Part* found = (node.*get)();
        if (!found) throw RunError{"\"" + path + "\" has no " + what};
        return *found;
    }

    void frame() {
        try {
            engine().runFrame(delta_);
        } catch (const SceneError& e) {
            throw RunError{e.what()};
        }
        ++framesRun_;
    }

    static void expect(bool holds, std::string expected, std::string actual) {
        if (!holds) throw CheckFailed{std::move(expected), std::move(actual)};
    }

    // Scenes and frames.
    void openScene(const Args& a) override {
        try {
            engine().openScene(a[0]);
        } catch (const SceneError& e) {
            throw RunError{e.what()};
        }
    }
    void restart(const Args&) override { start(); }
    void runFrames(const Args& a) override {
        for (long long i = toWhole(a[0]); i > 0; --i) frame();
    }
    void runUntilScene(const Args& a) override {
        const long long limit = a.size() > 1 ? toWhole(a[1]) : 1000;
        for (long long i = 0; engine().sceneName() != a[0]; ++i) {
            if (i == limit) throw CheckFailed{"scene " + a[0], "scene " + std::string(engine().sceneName())};
            frame();
        }
    }
    void runUntilLabel(const Args& a) override {
        const long long limit = a.size() > 2 ? toWhole(a[2]) : 1000;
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
    void setDelta(const Args& a) override { delta_ = toFloat(a[0]); }
    void setLoadSteps(const Args& a) override {
        loadSteps_ = static_cast<int>(toWhole(a[0]));
        engine().setLoadSteps(loadSteps_);
    }
    void setSeed(const Args& a) override { engine().setSeed(static_cast<std::uint32_t>(toWhole(a[0]))); }
    void turn(const Args& a) override { object(a[0]).setOn(a[1] == "on"); }

    // Player and platform.
    void press(const Args& a) override {
        Node& button = object(a[0]);
        if (!button.button()) throw RunError{"\"" + a[0] + "\" is not a button"};
        expect(button.isActive(), "button " + a[0] + " can be clicked", "it is off");
        engine().click(button);
    }
    void back(const Args&) override { expect(engine().back(), "a screen to go back to", "none on screen"); }
    void logScreen(const Args&) override {
        Scene* scene = engine().scene();
        if (!scene) throw RunError{"no scene is open"};
        static constexpr const char* kKinds[] = {"button", "label", "input", "image"};
        const std::vector<SeenItem> items = seenItems(*scene, false);
        engine().log("screen: " + std::to_string(items.size()));
        for (const SeenItem& item : items) {
            std::string line =
                std::string("  ") + kKinds[static_cast<int>(item.kind)] + " " + item.node->path() + " ";
            if (item.kind == SeenKind::image) {
                line += item.text;
            } else {
                line += '"';
                for (const char c : item.text) {
                    if (c == '"' || c == '\\') line += '\\';
                    line += c;
                }
                line += '"';
            }
            engine().log(line);
        }
    }
    void call(const Args& a) override {
        ComponentSlot* slot = object(a[0]).componentOfClass(a[1]);
        if (!slot) throw RunError{"\"" + a[0] + "\" has no component " + a[1]};
        const ActionInfo* action = slot->info->action(a[2]);
        if (!action) throw RunError{a[1] + " has no action \"" + a[2] + "\""};
        engine().call(*slot, *action);
    }
    void enter(const Args& a) override {
        Node& trigger = object(a[0]);
        if (!trigger.triggerSize()) throw RunError{"\"" + a[0] + "\" has no trigger"};
        Node* body = a.size() > 1 ? &object(a[1]) : scene().firstTagged("Player");
        if (!body) throw RunError{"no object is tagged \"Player\""};
        engine().enter(trigger, *body);
    }
    void type(const Args& a) override { part(a[0], &Node::input, "text input").setText(a[1]); }
    void setKey(const Args& a) override {
        fixture([&] { program_->store().write(a[0], a[1]); });
    }
    void deleteKey(const Args& a) override {
        fixture([&] { program_->store().remove(a[0]); });
    }
    // Fixtures always succeed, whatever the script made of the disk.
    template <class F>
    void fixture(F&& change) {
        const bool full = disk_.full();
        disk_.setFull(false);
        try {
            change();
        } catch (const std::exception& e) {
            disk_.setFull(full);
            throw RunError{e.what()};
        }
        disk_.setFull(full);
    }
    void setDisk(const Args& a) override { disk_.setFull(a[0] == "full"); }
    void setResolutions(const Args& a) override {
        resolutions_.clear();
        for (const std::string& size : a) {
            const size_t x = size.find('x');
            resolutions_.push_back({static_cast<int>(toWhole(size.substr(0, x))),
                                    static_cast<int>(toWhole(size.substr(x + 1)))});
        }
        engine().setSupportedResolutions(resolutions_);
    }
    void setAds(const Args& a) override {
        adAnswers_ = {a[0] == "ok", a.size() > 1 ? static_cast<int>(toWhole(a[1])) : 1};
        engine().setAdAnswers(adAnswers_);
    }
    void renderAudio(const Args& a) override {
        lastBlock_ = engine().renderAudio(static_cast<int>(toWhole(a[0])), static_cast<int>(toWhole(a[1])));
    }
    // The autopilot drives for S seconds of game time, or until the scene switches; with `keys`, as a
    // person at a keyboard carries out what it wants.
    void drive(const Args& a) override {
        const double seconds = toFloat(a[0]);
        const bool keys = a.size() > 1;
        const long long scenes = engine().scenesOpened();
        Autopilot autopilot;
        KeyDriver keyDriver;
        bool drove = false;
        int stoodStill = 0;
        for (double driven = 0; driven < seconds && engine().scenesOpened() == scenes;) {
            const auto car = engine().playerCar();
            const auto input = keys ? keyDriver.decide(scene(), car, delta_ * engine().speedFactor())
                                    : autopilot.decide(scene(), car);
            drove = drove || input;
            engine().setDriveInput(input.value_or(DriveInput{}));
            frame();
            driven += engine().frameDelta();
            stoodStill = engine().frameDelta() > 0 ? 0 : stoodStill + 1;
            if (stoodStill == kStandStillFrames)
                throw RunError{"drive: game time has stood still for " + std::to_string(kStandStillFrames) +
                               " frames (speed factor or delta 0)"};
        }
        engine().setDriveInput({});
        if (!drove && seconds > 0)
            throw RunError{"drive: scene \"" + scene().name +
                           "\" has no active course or no active car tagged \"Player\""};
    }

    // A player's hands on the car, from the next frame on: what `carsim play --record` writes.
    void steer(const Args& a) override {
        const size_t player = a.size() > 3 && a[3] == "2" ? 1 : 0;
        engine().setDriveInput({toFloat(a[0]), toFloat(a[1]), toFloat(a[2])}, player);
    }

    // Checks.
    void expectScene(const Args& a) override {
        expect(engine().sceneName() == a[0], a[0], std::string(engine().sceneName()));
    }
    void expectKeyIn(const std::filesystem::path& folder, const Args& a) {
        const RegularFile file = readKey(folder, a[0]);
        expect(file.read() && file.text == a[1], "\"" + a[1] + "\"", shownKey(file));
    }
    void expectKey(const Args& a) override { expectKeyIn(options_.dataFolder, a); }
    void expectOwnKey(const Args& a) override { expectKeyIn(options_.ownFolder, a); }
    void expectNoKey(const Args& a) override {
        const RegularFile file = readKey(options_.dataFolder, a[0]);
        expect(file.missing, "no key " + a[0], shownKey(file));
    }
    void expectOn(const Args& a) override { expect(object(a[0]).isOn(), a[0] + " on", "off"); }
    void expectOff(const Args& a) override { expect(!object(a[0]).isOn(), a[0] + " off", "on"); }
    void expectLabel(const Args& a) override {
        const std::string& text = part(a[0], &Node::label, "label").text();
        expect(text == a[1], "\"" + a[1] + "\"", "\"" + text + "\"");
    }
    // The cursor counts every line logged in the run, also those that the bounded log has dropped since:
    // a dropped line can no longer be matched.
    void expectLog(const Args& a) override {
        const auto& lines = log_.lines();
        const size_t dropped = log_.dropped();
        for (size_t n = std::max(logCursor_, dropped); n < dropped + lines.size(); ++n) {
            if (lines[n - dropped] != a[0]) continue;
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
    void expectNoLog(const Args& a) override {
        for (const std::string& line : log_.lines())
            expect(line.find(a[0]) == std::string::npos, "no log line with \"" + a[0] + "\"",
                   "\"" + line + "\"");
    }
    void expectPosition(const Args& a) override {
        const Vec3 actual = object(a[0]).worldPosition();
        const Vec3 wanted{toFloat(a[1]), toFloat(a[2]), toFloat(a[3])};
        expect(near(actual.x, wanted.x, 1e-4f) && near(actual.y, wanted.y, 1e-4f) &&
                   near(actual.z, wanted.z, 1e-4f),
               show(wanted), show(actual));
    }
    void expectRotation(const Args& a) override {
        const Vec3 actual = object(a[0]).localEuler();
        const Vec3 wanted{toFloat(a[1]), toFloat(a[2]), toFloat(a[3])};
        expect(
            nearAngle(actual.x, wanted.x) && nearAngle(actual.y, wanted.y) && nearAngle(actual.z, wanted.z),
            show(wanted), show(actual));
    }
    void expectSpeed(const Args& a) override {
        expect(near(engine().speedFactor(), toFloat(a[0]), 1e-5f), a[0], show(engine().speedFactor()));
    }
    void expectStep(const Args& a) override {
        expect(near(engine().physicsStep(), toFloat(a[0]), 1e-5f), a[0], show(engine().physicsStep()));
    }
    void expectGravity(const Args& a) override {
        const Vec3 g = engine().gravity();
        const Vec3 wanted{toFloat(a[0]), toFloat(a[1]), toFloat(a[2])};
        expect(near(g.x, wanted.x, 1e-5f) && near(g.y, wanted.y, 1e-5f) && near(g.z, wanted.z, 1e-5f),
               show(wanted), show(g));
    }
    void expectAudioPaused(const Args& a) override {
        const std::string actual = engine().audioPaused() ? "true" : "false";
        expect(actual == a[0], a[0], actual);
    }
    void expectFrameRate(const Args& a) override {
        expect(engine().frameRateCap() == toWhole(a[0]), a[0], std::to_string(engine().frameRateCap()));
    }
    void expectResolution(const Args& a) override {
        const Resolution r = engine().requestedResolution();
        std::string actual = std::to_string(r.width) + " " + std::to_string(r.height);
        std::string wanted = a[0] + " " + a[1];
        if (a.size() > 2) {
            actual += engine().requestedFullScreen() ? " full" : " window";
            wanted += " " + a[2];
        }
        expect(actual == wanted, wanted, actual);
    }
    void expectCamera(const Args& a) override {
        const CameraPort& camera = part(a[0], &Node::camera, "camera");
        const float actual = a[1] == "depth" ? camera.depth()
                             : a[1] == "far" ? camera.farClip()
                                             : camera.aspect();
        expect(near(actual, toFloat(a[2]), 1e-5f), a[1] + " " + a[2], a[1] + " " + show(actual));
    }
    void expectSample(const Args& a) override {
        const auto index = static_cast<size_t>(toWhole(a[0]));
        if (index >= lastBlock_.size())
            throw RunError{"the last audio block has " + std::to_string(lastBlock_.size()) + " samples"};
        expect(near(lastBlock_[index], toFloat(a[1]), 1e-6f), a[1], show(lastBlock_[index]));
    }
    void expectOpened(const Args& a) override {
        const auto& link = engine().lastOpenedLink();
        expect(link == a[0], a[0], link.value_or("no link opened"));
    }
    void expectQuit(const Args&) override { expect(engine().quitRequested(), "a request to quit", "none"); }
    void expectBanner(const Args& a) override {
        const std::string actual = engine().bannerShown() ? "shown" : "hidden";
        expect(actual == a[0], a[0], actual);
    }
    void expectShape(const Args& a) override {
        const std::string shaped = engine().services().shaper.shape(a[0], kAdTextShaping);
        expect(shaped == a[1], "\"" + a[1] + "\"", "\"" + shaped + "\"");
    }

    const Registry& registry_;
    const ScriptRunOptions& options_;
    SceneLibrary library_;
    Log log_;
    PosixFileSystem posix_;
    SwitchableDisk disk_;
    Settings settings_;
    AdCatalogue adCatalogue_;
    std::unique_ptr<Program> program_;

    float delta_ = 1.0f / 60.0f;
    int loadSteps_ = 3;
    std::vector<Resolution> resolutions_{{1280, 720}};
    AdAnswers adAnswers_;  // a run starts with ok after 1 frame, whatever the settings say
    std::vector<float> lastBlock_;
    size_t logCursor_ = 0;
    long long framesRun_ = 0;
};

void report(std::ostream& out, const std::filesystem::path& script, const ScriptCommand& command) {
    out << script.string() << ":" << command.line << ": " << command.source << "\n";
}

}  // namespace

int runScript(const Registry& registry, const ScriptRunOptions& options, std::ostream& out) {
    const RegularFile script = readRegularFile(options.script);
    if (!script.read()) {
        out << "carsim run: cannot read the script " << options.script.string() << ": "
            << (script.missing ? "there is no such file" : script.problem) << "\n";
        return 2;
    }
    const ParsedScript parsed = parseScript(script.text);
    if (!parsed.errors.empty()) {
        for (const ScriptError& error : parsed.errors)
            out << options.script.string() << ":" << error.line << ": " << error.message << "\n";
        return 2;
    }
    std::unique_ptr<Runner> runner;
    try {
        runner = std::make_unique<Runner>(registry, options);
    } catch (const std::exception& e) {
        out << "carsim run: " << e.what() << "\n";
        return 1;
    }
    for (const ScriptCommand& command : parsed.commands) {
        try {
            command.runOn(*runner);
        } catch (const CheckFailed& failed) {
            report(out, options.script, command);
            out << "  expected: " << failed.expected << "\n  actual:   " << failed.actual << "\n";
            return 1;
        } catch (const RunError& error) {
            report(out, options.script, command);
            out << "  error: " << error.message << "\n";
            return 1;
        } catch (const std::exception& error) {
            report(out, options.script, command);
            out << "  error: " << error.what() << "\n";
            return 1;
        }
    }
    out << "script passed: " << parsed.commands.size() << " commands, " << runner->frames() << " frames\n";
    return 0;
}

}  // namespace carsim
