#pragma once
// Our engine: the loaded scene and the frame loop of docs/frame.md, over the small services it owns
// (the frame clock, the global settings, the audio clock, the random source, the system, the class
// values, the ad network, the text shaper). The programs drive it (open a scene, run frames, click,
// enter zones); the game logic only sees the platform interfaces those services implement.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ad_catalogue.h"
#include "engine/audio_thread.h"
#include "engine/bidi_text_shaper.h"
#include "engine/class_value_table.h"
#include "engine/frame_clock.h"
#include "engine/game_system.h"
#include "engine/global_state.h"
#include "engine/local_ad_network.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/random_source.h"
#include "engine/sample_clock.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/screen_items.h"
#include "engine/screens.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace carsim {

class SceneLoadState;

struct EngineParts {
    const Registry& registry;
    const SceneLibrary& library;
    Log& log;
    SaveStore& store;
    SaveStore& ownStore;
    Settings settings;
    // Opens a link in the system; unset, a link is only logged and recorded.
    std::function<void(const std::string&)> openLink;
    AdCatalogue adCatalogue = {};  // what the ad network serves
};

class Engine final : public Scenes {
public:
    explicit Engine(EngineParts parts);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Driving the engine.
    void openScene(std::string_view name);  // now; throws SceneError
    void runFrame(float realDelta);         // throws SceneError when a requested scene is broken
    Scene* scene() const { return scene_.get(); }
    std::string_view sceneName() const {
        return scene_ ? std::string_view(scene_->name) : std::string_view();
    }
    void click(Node& button);  // its actions run in the next input step
    // The same for a front end, which names the object by its id (engine/screen_items.h): a button
    // of the current scene, else nothing happens.
    void click(ItemId button);
    // Sets the text of an entry of the current scene at once; false (and nothing set) when the id
    // names no active entry.
    bool type(ItemId input, std::string text);
    // The path of the object an id names (what a session script calls it), "" for none.
    std::string pathOf(ItemId id) const;
    ItemId idOf(const Node& node) const { return {scenesOpened_, node.order()}; }
    // The player's Back (Escape, the phone's back key): in the next input step, the active screen's
    // `up` is shown, or clicked when it is a button. False when the scene has nowhere to go back to.
    bool back();
    void call(ComponentSlot& slot, const ActionInfo& action);
    void enter(Node& trigger, Node& body);  // one scripted entry in the next physics stage
    // What a player's car is asked for at every physics step from now on (see DriveInput); player 1
    // drives the second car tagged "Player" (kPlayers).
    void setDriveInput(const DriveInput& input, size_t player = 0) { driveInputs_.at(player) = input; }
    const DriveInput& driveInput(size_t player = 0) const { return driveInputs_.at(player); }
    // Puts `player`'s car back on the road, a little behind where it last stood on it, in the next
    // physics step (the reset key); a car lost for three seconds goes back by itself.
    void putCarBack(size_t player = 0) { putBack_.at(player) = true; }
    // Where a car is drawn now: between its last two physics steps, as far as the game time has run
    // since the last one, so that the picture moves smoothly at any frame rate (the physics does not).
    std::optional<Pose> drawnPose(const Node& car) const {
        return physics_ ? physics_->drawnPose(car) : std::nullopt;
    }
    std::optional<CarState> playerCar(size_t player = 0) const {
        return physics_ ? physics_->playerCar(player) : std::nullopt;
    }
    // How many scenes have been opened so far: a switch shows as a new count.
    long long scenesOpened() const { return scenesOpened_; }
    void setLoadSteps(int steps) { loadSteps_ = steps; }
    void setSeed(std::uint32_t seed) { random_.seed(seed); }
    void setSupportedResolutions(std::vector<Resolution> sizes) {
        globals_.setSupportedResolutions(std::move(sizes));
    }
    // Runs one block through every active component's onAudioBlock on the engine's audio thread and
    // waits for it.
    std::vector<float> renderAudio(int frames, int channels);
    // Runs `block` (interleaved, `channels` a frame) through every active component's onAudioBlock
    // and advances the audio clock; called on an audio thread (the engine's own, or a sound device's,
    // which must not run while a frame does).
    void mixAudio(std::span<float> block, int channels);
    // How the ad network answers the calls made from now on.
    void setAdAnswers(AdAnswers answers) { ads_.setAnswers(answers); }
    void setAdViewer(AdViewer* viewer) { ads_.setViewer(viewer); }  // null: headless
    bool bannerShown() const { return ads_.bannerOnScreen(); }

    Resolution requestedResolution() const { return globals_.requestedResolution(); }
    bool requestedFullScreen() const { return globals_.requestedFullScreen(); }
    const std::optional<std::string>& lastOpenedLink() const { return system_.lastOpenedLink(); }
    bool quitRequested() const { return system_.quitRequested(); }
    const Services& services() const { return services_; }

    // The services' values as the programs and tests read and set them.
    float frameDelta() const { return clock_.frameDelta(); }
    float realFrameDelta() const { return clock_.realFrameDelta(); }
    float timeSinceStart() const { return clock_.timeSinceStart(); }
    long long frameCount() const { return clock_.frameCount(); }
    float speedFactor() const { return clock_.speedFactor(); }
    void setSpeedFactor(float factor) { clock_.setSpeedFactor(factor); }
    float physicsStep() const { return clock_.physicsStep(); }
    void setPhysicsStep(float seconds) { clock_.setPhysicsStep(seconds); }
    Vec3 gravity() const { return globals_.gravity(); }
    void setGravity(Vec3 gravity) { globals_.setGravity(gravity); }
    void requestResolution(Resolution size, bool fullScreen) { globals_.requestResolution(size, fullScreen); }
    std::vector<Resolution> supportedResolutions() const { return globals_.supportedResolutions(); }
    int frameRateCap() const { return globals_.frameRateCap(); }
    bool audioPaused() const { return globals_.audioPaused(); }
    void setAudioPaused(bool paused) { globals_.setAudioPaused(paused); }
    double time() const { return samples_.time(); }
    int sampleRate() const { return samples_.sampleRate(); }
    void log(std::string_view line) { system_.log(line); }

    // Scenes
    void switchTo(std::string_view name) override;
    SceneLoad loadAsync(std::string_view name) override;
    SceneCamera mainCamera() override;
    void startRoutine(Component& owner, Routine routine) override;

private:
    struct RunningRoutine {
        Routine routine;
        ComponentSlot* owner;
        long long startedFrame;
    };

    void replaceScene(const std::string& name);
    void createComponents(Node& activated);
    void beginComponents();
    void runInputs();
    void runPhysics();
    void tickComponents();
    void resumeRoutines();
    void advanceLoads();
    void feedGauges();
    template <class F>
    void invoke(const ComponentSlot& slot, std::string_view handler, F&& handlerCall);
    void enterZone(Node& trigger, Node& body);
    ComponentSlot* slotOf(const Component& component) const;
    void runButton(Node& button);
    Node* named(ItemId id) const;  // the object of the current scene that `id` names, or null
    LocalAdNetwork::AnswerRunner adCaller();

    EngineParts parts_;
    FrameClock clock_;
    GlobalState globals_;
    SampleClock samples_;
    RandomSource random_;
    GameSystem system_{parts_.log, parts_.settings, parts_.openLink};
    ClassValueTable classValues_;
    BidiTextShaper shaper_;
    LocalAdNetwork ads_;
    Services services_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;  // of scene_
    std::string failureLine_;                // the last "CLASS.HANDLER failed: REASON"
    std::string gaugeText_;
    long long scenesOpened_ = 0;  // also tells the ad answers due to an ended scene from the others
    std::optional<std::string> pendingSwitch_;
    // The component whose handler runs now on the main thread: the one that the ad network answers.
    const ComponentSlot* running_ = nullptr;
    int loadSteps_ = 3;

    Screens screens_;
    std::vector<std::function<void()>> inputs_;
    std::vector<Entry> scriptedEntries_;
    std::array<DriveInput, kPlayers> driveInputs_;
    std::array<bool, kPlayers> putBack_{};
    // A deque, since a routine may start another while it is being resumed: growing it must not move
    // the routine that is running.
    std::deque<RunningRoutine> routines_;
    std::vector<std::shared_ptr<SceneLoadState>> loads_;
    AudioThread audioThread_{[this](std::span<float> block, int channels) { mixAudio(block, channels); }};
};

}  // namespace carsim
