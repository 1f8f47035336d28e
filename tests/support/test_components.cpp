#include "tests/support/test_components.h"

#include <string>

#include "platform/component.h"
#include "store/number_text.h"
#include "store/save_store.h"

namespace carsim {
namespace {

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
        if (Ticks) log(Name + ".onTick " + std::to_string(time().frameCount()));
    }
    void onZoneEnter(const SceneObject& other) override {
        log(Name + ".onZoneEnter " + std::string(other.tag()));
    }
    void ping() { log(Name + ".ping"); }

private:
    std::string Name;
    bool Ticks = false;
};

// Does what its actions say to the objects, scenes and settings it names.
class Actor final : public Component {
public:
    static void describe(Schema<Actor>& s) {
        s.field("Target", &Actor::Target);
        s.field("Scene", &Actor::Scene);
        s.field("Link", &Actor::Link);
        s.field("Camera", &Actor::Camera);
        s.field("Number", &Actor::Number);
        s.field("Position", &Actor::Position);
        s.field("Key", &Actor::Key);
        s.field("Text", &Actor::Text);
        s.field("Label", &Actor::Label);
        s.action("turnOn", &Actor::turnOn);
        s.action("turnOff", &Actor::turnOff);
        s.action("switchScene", &Actor::switchScene);
        s.action("load", &Actor::load);
        s.action("openLink", &Actor::openLink);
        s.action("quit", &Actor::quit);
        s.action("setAspect", &Actor::setAspect);
        s.action("setMainDepth", &Actor::setMainDepth);
        s.action("setSpeed", &Actor::setSpeed);
        s.action("setStep", &Actor::setStep);
        s.action("setGravity", &Actor::setGravity);
        s.action("setFrameRate", &Actor::setFrameRate);
        s.action("pauseAudio", &Actor::pauseAudio);
        s.action("requestResolution", &Actor::requestResolution);
        s.action("move", &Actor::move);
        s.action("rotate", &Actor::rotate);
        s.action("writeKey", &Actor::writeKey);
        s.action("readKey", &Actor::readKey);
        s.action("parseText", &Actor::parseText);
        s.action("draw", &Actor::draw);
        s.action("showTime", &Actor::showTime);
    }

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
            formatNumber(time().timeSinceStart()) + " " + std::to_string(time().frameCount()));
    }

private:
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
    std::string Scene, Link, Key, Text;
    SceneCamera Camera;
    TextLabel Label;
    float Number = 0;
    Vec3 Position;
};

// Fails in every handler at a statement in the middle, logging what came before.
class Failer final : public Component {
public:
    static void describe(Schema<Failer>& s) {
        s.field("Missing", &Failer::Missing);
        s.action("fail", &Failer::fail);
    }
    void onBegin() override { fail(); }
    void onTick() override { fail(); }
    void fail() {
        log("before failure");
        Missing.turnOn();
        log("after failure");
    }

private:
    SceneObject Missing;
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

}  // namespace

void registerTestComponents(Registry& registry) {
    registry.add<Probe>("Probe");
    registry.add<Actor>("Actor");
    registry.add<Failer>("Failer");
    registry.add<Tone>("Tone");
}

}  // namespace carsim
