#pragma once
// Our engine: the loaded scene, the frame loop of docs/frame.md, the settings that outlive scenes and
// every platform service the game logic may use. The programs drive it (open a scene, run frames,
// click, enter zones); the game logic only sees the platform interfaces it implements.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ad_catalogue.h"
#include "engine/audio_thread.h"
#include "engine/bidi_text_shaper.h"
#include "engine/local_ad_network.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/screens.h"
#include "platform/registry.h"
#include "platform/services.h"

namespace carsim {

class SceneLoadState;

using Settings = std::map<std::string, std::string, std::less<>>;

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

class Engine final : public Scenes,
                     public GameTime,
                     public GlobalSettings,
                     public AudioClock,
                     public Random,
                     public System,
                     public ClassValues {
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
    void setSupportedResolutions(std::vector<Resolution> sizes) { resolutions_ = std::move(sizes); }
    // Runs one block through every active component's onAudioBlock on the engine's audio thread and
    // waits for it.
    std::vector<float> renderAudio(int frames, int channels);
    // Runs `block` (interleaved, `channels` a frame) through every active component's onAudioBlock
    // and advances the audio clock; called on an audio thread (the engine's own, or a sound device's,
    // which must not run while a frame does).
    void mixAudio(std::span<float> block, int channels);
    // How the ad network answers the calls made from now on.
    void setAdAnswers(AdAnswers answers) { ads_.setAnswers(answers); }
    bool bannerShown() const { return ads_.bannerOnScreen(); }

    Resolution requestedResolution() const { return resolution_; }
    bool requestedFullScreen() const { return fullScreen_; }
    const std::optional<std::string>& lastOpenedLink() const { return lastLink_; }
    bool quitRequested() const { return quitRequested_; }
    const Services& services() const { return services_; }

    // Scenes
    void switchTo(std::string_view name) override;
    SceneLoad loadAsync(std::string_view name) override;
    SceneCamera mainCamera() override;
    void startRoutine(Component& owner, Routine routine) override;
    // GameTime
    float frameDelta() const override { return frameDelta_; }
    float realFrameDelta() const override { return realDelta_; }
    float timeSinceStart() const override { return static_cast<float>(sinceStart_); }
    long long frameCount() const override { return frameCount_; }
    float speedFactor() const override { return speed_; }
    void setSpeedFactor(float factor) override { speed_ = factor; }
    float physicsStep() const override { return step_; }
    void setPhysicsStep(float seconds) override { step_ = seconds; }
    float normalPhysicsStep() const override { return kNormalStep; }
    // GlobalSettings
    Vec3 gravity() const override { return gravity_; }
    void setGravity(Vec3 gravity) override { gravity_ = gravity; }
    void requestResolution(Resolution size, bool fullScreen) override;
    std::vector<Resolution> supportedResolutions() const override { return resolutions_; }
    int frameRateCap() const override { return frameRateCap_; }
    void setFrameRateCap(int framesPerSecond) override { frameRateCap_ = framesPerSecond; }
    bool audioPaused() const override { return audioPaused_; }
    void setAudioPaused(bool paused) override { audioPaused_ = paused; }
    // AudioClock
    double time() const override { return static_cast<double>(samplesRendered_.load()) / kSampleRate; }
    int sampleRate() const override { return kSampleRate; }
    // Random
    int range(int from, int to) override;
    // System
    void openLink(std::string_view link) override;
    void quit() override { quitRequested_ = true; }
    void log(std::string_view line) override;
    std::optional<std::string> setting(std::string_view name) const override;
    // ClassValues
    std::string& classValue(std::string_view className, std::string_view name) override;

private:
    static constexpr int kSampleRate = 48000;
    static constexpr float kNormalStep = 0.02f;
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
    LocalAdNetwork::AnswerRunner adCaller();

    EngineParts parts_;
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

    float realDelta_ = 0, frameDelta_ = 0;
    double sinceStart_ = 0;
    long long frameCount_ = 0;
    float speed_ = 1, step_ = kNormalStep;
    Vec3 gravity_{0, -9.81f, 0};
    Resolution resolution_{1280, 720};
    bool fullScreen_ = false;
    std::vector<Resolution> resolutions_{{1280, 720}};
    int frameRateCap_ = -1;
    bool audioPaused_ = false;
    std::atomic<long long> samplesRendered_ = 0;  // read by the audio thread
    std::mt19937 random_{0};
    int loadSteps_ = 3;
    std::optional<std::string> lastLink_;
    bool quitRequested_ = false;
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> classValues_;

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
