#pragma once
// The engine services that game logic may use, as small interfaces. A component reaches them through
// its base (component.h); nothing else in the game logic sees the engine.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles.h"
#include "platform/routine.h"
#include "platform/scene_load.h"
#include "platform/vec3.h"

namespace carsim {

class Component;
class SaveStore;
class AdNetwork;
class TextShaper;

struct Resolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

class Scenes {
public:
    virtual ~Scenes() = default;
    // Requests a switch that takes effect after every handler of the frame has run; the last request
    // of a frame wins. An unknown name fails the calling handler.
    virtual void switchTo(std::string_view name) = 0;
    // Starts an asynchronous load; an unknown name fails the calling handler.
    virtual SceneLoad loadAsync(std::string_view name) = 0;
    // The scene's main camera, unassigned when it has none.
    virtual SceneCamera mainCamera() = 0;
    // Hands a routine that has run up to its first wait to the per-frame scheduler; it is resumed once
    // per frame from the next frame on and ends with `owner`'s scene. A failure ends it and is logged.
    virtual void startRoutine(Component& owner, Routine routine) = 0;
};

class GameTime {
public:
    virtual ~GameTime() = default;
    // Game time of this frame: the real delta times the speed factor at the frame's start.
    virtual float frameDelta() const = 0;
    virtual float realFrameDelta() const = 0;
    // Real time and frames since the program started, this frame included.
    virtual float timeSinceStart() const = 0;
    virtual long long frameCount() const = 0;
    virtual float speedFactor() const = 0;
    virtual void setSpeedFactor(float factor) = 0;
    virtual float physicsStep() const = 0;
    virtual void setPhysicsStep(float seconds) = 0;
    // The physics step the program starts with.
    virtual float normalPhysicsStep() const = 0;
    // The step a component keeps for a later resume: the current one, or the normal one when a pause
    // has left it at 0, since restoring a 0 would stop physics for the rest of the session.
    float physicsStepToKeep() const { return physicsStep() > 0 ? physicsStep() : normalPhysicsStep(); }
    // Stops the game (speed factor 0, physics step 0) / runs it at normal speed again with the step
    // `keptStep` that the component took from physicsStepToKeep() when it began.
    void pause(float keptStep) { setSpeed(0, keptStep); }
    void resume(float keptStep) { setSpeed(1, keptStep); }

private:
    // The physics step follows the speed factor, so that physics keeps pace with game time.
    void setSpeed(float factor, float keptStep) {
        setSpeedFactor(factor);
        setPhysicsStep(keptStep * speedFactor());
    }
};

// Settings of the engine that outlive scenes.
class GlobalSettings {
public:
    virtual ~GlobalSettings() = default;
    virtual Vec3 gravity() const = 0;
    virtual void setGravity(Vec3 gravity) = 0;
    virtual void requestResolution(Resolution size, bool fullScreen) = 0;
    virtual std::vector<Resolution> supportedResolutions() const = 0;
    // Frames per second; -1 for no cap.
    virtual int frameRateCap() const = 0;
    virtual void setFrameRateCap(int framesPerSecond) = 0;
    virtual bool audioPaused() const = 0;
    virtual void setAudioPaused(bool paused) = 0;
};

class AudioClock {
public:
    virtual ~AudioClock() = default;
    // Seconds of audio the device has rendered; safe to call from the audio thread.
    virtual double time() const = 0;
    virtual int sampleRate() const = 0;
};

class Random {
public:
    virtual ~Random() = default;
    // A uniform whole number in [from, to).
    virtual int range(int from, int to) = 0;
};

class System {
public:
    virtual ~System() = default;
    virtual void openLink(std::string_view link) = 0;
    virtual void quit() = 0;
    // One plain line; safe to call from the audio thread.
    virtual void log(std::string_view line) = 0;
    // A named setting of the game (outside links and the like), if it is set.
    virtual std::optional<std::string> setting(std::string_view name) const = 0;
};

// Values shared by every component of one class, held by the engine so that a restart clears them.
class ClassValues {
public:
    virtual ~ClassValues() = default;
    virtual std::string& classValue(std::string_view className, std::string_view name) = 0;
};

struct Services {
    Scenes& scenes;
    GameTime& time;
    GlobalSettings& globals;
    AudioClock& audio;
    Random& random;
    System& system;
    ClassValues& classValues;
    SaveStore& store;     // the private data folder
    SaveStore& ownStore;  // the app's own data folder
    AdNetwork& ads;
    const TextShaper& shaper;
};

}  // namespace carsim
