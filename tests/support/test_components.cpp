#include "tests/support/test_components.h"

#include <cstdio>
#include <string>

#include "numbers/number_text.h"
#include "platform/component.h"
#include "platform/save_store.h"

namespace carsim {
namespace {

std::string frameText(const GameTime& time) {
    return std::to_string(time.frameCount());
}

// Nine significant digits tell every float from its neighbours, which the game's number text does not.
std::string exactText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Logs every handler it gets as "NAME.HANDLER", with the other body's tag for a zone entry.
class Probe final : public Component {
public:
    static void describe(Schema<Probe>& s) {
        s.field("Name", &Probe::Name);
        s.field("Ticks", &Probe::Ticks);
        s.action("ping", &Probe::ping);
    }
    void onCreate() override { log(Name + ".onCreate"); }
    void onBegin() override { log(Name + ".onBegin"); }
    void onTick() override {
        if (Ticks) log(Name + ".onTick " + frameText(time()));
    }
    void onZoneEnter(const SceneObject& other) override {
        log(Name + ".onZoneEnter " + std::string(other.tag()));
    }
    void ping() { log(Name + ".ping"); }

private:
    std::string Name;
    bool Ticks = false;
};

// Does what its actions say to the objects, scenes and settings it names; with At and Do, it also runs
// the action Do in the handler At ("onCreate", "onBegin", "onTick" or "onZoneEnter") and then logs
// "Actor.HANDLER did ACTION", which shows that the handler went on after whatever the action set off.
class Actor final : public Component {
public:
    static void describe(Schema<Actor>& s);

    void onCreate() override { doAt("onCreate"); }
    void onBegin() override { doAt("onBegin"); }
    void onTick() override { doAt("onTick"); }
    void onZoneEnter(const SceneObject&) override { doAt("onZoneEnter"); }

    void turnOn() { Target.turnOn(); }
    void turnOff() { Target.turnOff(); }
    void switchScene() { scenes().switchTo(Scene); }
    void load() { startRoutine(loading()); }
    void openLink() { system().openLink(Link); }
    void quit() { system().quit(); }
    void setAspect() { Camera.setAspect(Number); }
    void setMainDepth() { scenes().mainCamera().setDepth(Number); }
    void setSpeed() { time().setSpeedFactor(Number); }
    void setStep() { time().setPhysicsStep(Number); }
    void setGravity() { globals().setGravity(Position); }
    void setFrameRate() { globals().setFrameRateCap(static_cast<int>(Number)); }
    void pauseAudio() { globals().setAudioPaused(Number != 0); }
    void requestResolution() {
        globals().requestResolution({static_cast<int>(Position.x), static_cast<int>(Position.y)},
                                    Position.z != 0);
    }
    void move() { Target.setPosition(Position); }
    void rotate() { Target.rotate(Position); }
    void writeKey() { store().write(Key, Text); }
    void readKey() { log("read " + store().read(Key)); }
    void parseText() { log("parsed " + formatNumber(parseNumber(Text))); }
    void draw() { log("drew " + std::to_string(random().range(0, 4))); }
    void showTime() {
        log("time " + formatNumber(time().frameDelta()) + " " + formatNumber(time().realFrameDelta()) + " " +
            formatNumber(time().timeSinceStart()) + " " + frameText(time()));
    }
    // Appends to a value that every Actor shares, as a class-wide value of the game would be.
    void bumpShared() { log("shared " + (classValue("shared") += "x")); }
    void showInput() { log("input " + Input.text()); }
    void listResolutions() {
        std::string line = "resolutions";
        for (const Resolution& r : globals().supportedResolutions())
            line += " " + std::to_string(r.width) + "x" + std::to_string(r.height);
        log(line);
    }

private:
    void doAt(std::string_view handler);

    // Loads Scene, showing its progress on Label, and lets it activate at 0.9.
    Routine loading() {
        co_await nextFrame();
        SceneLoad load = scenes().loadAsync(Scene);
        load.allowActivation(false);
        while (!load.isDone()) {
            Label.setText(formatNumber(load.progress()));
            if (load.progress() >= 0.9f) load.allowActivation(true);
            co_await nextFrame();
        }
    }

    SceneObject Target;
    std::string Scene, Link, Key, Text, At, Do;
    SceneCamera Camera;
    TextLabel Label;
    TextInput Input;
    float Number = 0;
    Vec3 Position;
};

struct ActorAction {
    const char* name;
    void (Actor::*run)();
};

constexpr ActorAction kActorActions[] = {
    {"turnOn", &Actor::turnOn},
    {"turnOff", &Actor::turnOff},
    {"switchScene", &Actor::switchScene},
    {"load", &Actor::load},
    {"openLink", &Actor::openLink},
    {"quit", &Actor::quit},
    {"setAspect", &Actor::setAspect},
    {"setMainDepth", &Actor::setMainDepth},
    {"setSpeed", &Actor::setSpeed},
    {"setStep", &Actor::setStep},
    {"setGravity", &Actor::setGravity},
    {"setFrameRate", &Actor::setFrameRate},
    {"pauseAudio", &Actor::pauseAudio},
    {"requestResolution", &Actor::requestResolution},
    {"move", &Actor::move},
    {"rotate", &Actor::rotate},
    {"writeKey", &Actor::writeKey},
    {"readKey", &Actor::readKey},
    {"parseText", &Actor::parseText},
    {"draw", &Actor::draw},
    {"showTime", &Actor::showTime},
    {"bumpShared", &Actor::bumpShared},
    {"showInput", &Actor::showInput},
    {"listResolutions", &Actor::listResolutions},
};

void Actor::describe(Schema<Actor>& s) {
    s.field("Target", &Actor::Target);
    s.field("Scene", &Actor::Scene);
    s.field("Link", &Actor::Link);
    s.field("Camera", &Actor::Camera);
    s.field("Number", &Actor::Number);
    s.field("Position", &Actor::Position);
    s.field("Key", &Actor::Key);
    s.field("Text", &Actor::Text);
    s.field("Label", &Actor::Label);
    s.field("Input", &Actor::Input);
    s.field("At", &Actor::At);
    s.field("Do", &Actor::Do);
    for (const ActorAction& action : kActorActions) s.action(action.name, action.run);
}

void Actor::doAt(std::string_view handler) {
    if (At != handler) return;
    for (const ActorAction& action : kActorActions)
        if (Do == action.name) (this->*action.run)();
    log("Actor." + At + " did " + Do);
}

// Fails in onBegin and onTick (and in onCreate with InCreate) at a statement in the middle, logging what
// came before. Kind picks the failure: "unassigned" (Missing), "missing key" (reads Key), "not a number"
// (parses Text) or "write failed" (writes Text to Key, which fails only on a full disk).
class Failer final : public Component {
public:
    static void describe(Schema<Failer>& s) {
        s.field("Missing", &Failer::Missing);
        s.field("Kind", &Failer::Kind);
        s.field("Key", &Failer::Key);
        s.field("Text", &Failer::Text);
        s.field("InCreate", &Failer::InCreate);
        s.action("fail", &Failer::fail);
    }
    void onCreate() override {
        if (InCreate) fail();
    }
    void onBegin() override { fail(); }
    void onTick() override { fail(); }
    void fail() {
        log("before failure");
        if (Kind == "missing key")
            store().read(Key);
        else if (Kind == "not a number")
            parseNumber(Text);
        else if (Kind == "write failed")
            store().write(Key, Text);
        else
            Missing.turnOn();
        log("after failure");
    }

private:
    SceneObject Missing;
    std::string Kind = "unassigned", Key, Text;
    bool InCreate = false;
};

// Fills every sample of a block with Value and logs the block from the audio thread.
class Tone final : public Component {
public:
    static void describe(Schema<Tone>& s) { s.field("Value", &Tone::Value); }
    void onAudioBlock(std::span<float> samples, int channels) override {
        for (float& sample : samples) sample += Value;
        log("block " + std::to_string(samples.size()) + " " + std::to_string(channels) + " at " +
            formatNumber(static_cast<float>(audio().time())));
    }

private:
    float Value = 0;
};

// Starts a routine in onCreate (or in onBegin, or its first onTick, as StartIn says) that logs
// "NAME started in frame F", then "NAME resumed K in frame F" at each of its Resumes resumes and
// "NAME finished in frame F". At resume FailAt it reads a missing key, which ends it; with Spawn, its
// first resume starts a second routine, NAME+, from inside the resume.
class Counter final : public Component {
public:
    static void describe(Schema<Counter>& s) {
        s.field("Name", &Counter::Name);
        s.field("Resumes", &Counter::Resumes);
        s.field("FailAt", &Counter::FailAt);
        s.field("Spawn", &Counter::Spawn);
        s.field("StartIn", &Counter::StartIn);
        s.action("start", &Counter::start);
    }
    void onCreate() override { startIn("onCreate"); }
    void onBegin() override { startIn("onBegin"); }
    void onTick() override {
        startIn("onTick");
        StartIn.clear();  // only the first tick starts one
    }
    void start() { startRoutine(counting(Name, Spawn)); }

private:
    void startIn(std::string_view handler) {
        if (StartIn == handler) start();
    }
    Routine counting(std::string name, bool spawn) {
        log(name + " started in frame " + frameText(time()));
        for (int k = 1; k <= Resumes; ++k) {
            co_await nextFrame();
            log(name + " resumed " + std::to_string(k) + " in frame " + frameText(time()));
            if (k == FailAt) store().read("/counter-missing.txt");
            if (spawn && k == 1) startRoutine(counting(name + "+", false));
        }
        log(name + " finished in frame " + frameText(time()));
    }

    std::string Name, StartIn = "onCreate";
    int Resumes = 1, FailAt = 0;
    bool Spawn = false;
};

// Starts a load of Scene in onBegin, with activation allowed as Allow says, and logs in every tick
// "load PROGRESS done|waiting in frame F" (the progress exactly); the actions allow and forbid set
// the activation flag.
class Loader final : public Component {
public:
    static void describe(Schema<Loader>& s) {
        s.field("Scene", &Loader::Scene);
        s.field("Allow", &Loader::Allow);
        s.action("allow", &Loader::allow);
        s.action("forbid", &Loader::forbid);
    }
    void onBegin() override {
        load_ = scenes().loadAsync(Scene);
        load_.allowActivation(Allow);
    }
    void onTick() override {
        log("load " + exactText(load_.progress()) + (load_.isDone() ? " done" : " waiting") + " in frame " +
            frameText(time()));
    }
    void allow() { load_.allowActivation(true); }
    void forbid() { load_.allowActivation(false); }

private:
    std::string Scene;
    bool Allow = false;
    SceneLoad load_;
};

// Holds one field of every kind that a scene file can set and logs them in onCreate as "holder NUMBER
// WHOLE FLAG WORDS VECTOR TAG LABEL FAR BUTTON INPUT IMAGE", a reference left unassigned showing as
// "-"; a Probe that Other refers to is pinged.
class Holder final : public Component {
public:
    static void describe(Schema<Holder>& s) {
        s.field("Number", &Holder::Number);
        s.field("Whole", &Holder::Whole);
        s.field("Flag", &Holder::Flag);
        s.field("Words", &Holder::Words);
        s.field("Vector", &Holder::Vector);
        s.field("Object", &Holder::Object);
        s.field("Label", &Holder::Label);
        s.field("Camera", &Holder::Camera);
        s.field("Button", &Holder::Button);
        s.field("Input", &Holder::Input);
        s.field("Image", &Holder::Image);
        s.field("Other", &Holder::Other);
    }
    void onCreate() override {
        auto shown = [](const auto& handle, auto read) {
            return handle.assigned() ? read() : std::string("-");
        };
        log("holder " + formatNumber(Number) + " " + std::to_string(Whole) + " " + (Flag ? "true" : "false") +
            " " + Words + " " + formatNumber(Vector.x) + "," + formatNumber(Vector.y) + "," +
            formatNumber(Vector.z) + " " + shown(Object, [&] { return std::string(Object.tag()); }) + " " +
            shown(Label, [&] { return Label.text(); }) + " " +
            shown(Camera, [&] { return formatNumber(Camera.farClip()); }) + " " +
            shown(Button, [] { return std::string("button"); }) + " " +
            shown(Input, [&] { return Input.text(); }) + " " + shown(Image, [&] { return Image.picture(); }));
        if (Other.assigned()) Other->ping();
    }

private:
    float Number = 0.5f;  // a class default that a scene file may override
    int Whole = 0;
    bool Flag = false;
    std::string Words = "none";
    Vec3 Vector;
    SceneObject Object;
    TextLabel Label;
    SceneCamera Camera;
    SceneButton Button;
    TextInput Input;
    SceneImage Image;
    ComponentRef<Probe> Other;
};

}  // namespace

void registerTestComponents(Registry& registry) {
    registry.add<Probe>("Probe");
    registry.add<Actor>("Actor");
    registry.add<Failer>("Failer");
    registry.add<Tone>("Tone");
    registry.add<Counter>("Counter");
    registry.add<Loader>("Loader");
    registry.add<Holder>("Holder");
}

}  // namespace carsim
