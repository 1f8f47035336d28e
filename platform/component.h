#pragma once
// The base of every behaviour component.
//
// Lifecycle, as the engine runs it (docs/frame.md has the whole frame):
// - onCreate: when the component's object first becomes active: at once when a scene loads (in scene
//   order), or when a handler or script turns it, or an object above it, on.
// - onBegin: once, in the first frame after onCreate, before any onTick.
// - onTick: every frame in which the object is active.
// - onZoneEnter: when a body begins to overlap the trigger volume of the component's object; called
//   whether or not the component has begun. `other` is the entering body's object.
// - onAudioBlock: on the audio thread, for every block of output samples, while the object is active.
// - Actions (declared in describe()) run when a bound button is clicked, in the frame's input step.
// - Ad network answers (ad_network.h) run in the input step of a later frame, before its clicks, as
//   handlers named after their callback (onResponse, onError…); those due to an ended scene are dropped.
// Failure: a HandlerFailure (failure.h) thrown in a handler or action ends that invocation only; what
// it did before stays done, the engine logs "CLASS.HANDLER failed: REASON" and goes on. An onTick runs
// again next frame; a failed onCreate or onBegin is not repeated.
// An object that is off, or inside an object that is off, runs nothing and its trigger takes no part.
#include <span>
#include <string_view>

#include "platform/ad_network.h"
#include "platform/handles.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/text_shaper.h"

namespace carsim {

class Component {
public:
    virtual ~Component() = default;

    virtual void onCreate() {}
    virtual void onBegin() {}
    virtual void onTick() {}
    virtual void onZoneEnter(const SceneObject& other) { (void)other; }
    virtual void onAudioBlock(std::span<float> samples, int channels) {
        (void)samples;
        (void)channels;
    }

    // Where the engine placed the component; called once by the engine before any handler runs.
    struct Site {
        const Services* services = nullptr;
        ObjectPort* object = nullptr;
        std::string_view className;
    };
    void attach(const Site& site) { site_ = site; }
    std::string_view className() const { return site_.className; }

protected:
    Scenes& scenes() const { return site_.services->scenes; }
    GameTime& time() const { return site_.services->time; }
    GlobalSettings& globals() const { return site_.services->globals; }
    AudioClock& audio() const { return site_.services->audio; }
    Random& random() const { return site_.services->random; }
    System& system() const { return site_.services->system; }
    SaveStore& store() const { return site_.services->store; }
    SaveStore& ownStore() const { return site_.services->ownStore; }
    AdNetwork& ads() const { return site_.services->ads; }
    const TextShaper& shaper() const { return site_.services->shaper; }
    void log(std::string_view line) const { system().log(line); }
    void startRoutine(Routine routine) { scenes().startRoutine(*this, std::move(routine)); }
    std::string& classValue(std::string_view name) const {
        return site_.services->classValues.classValue(className(), name);
    }
    // The object that carries this component.
    SceneObject self() const {
        SceneObject object;
        object.assign(site_.object);
        return object;
    }

private:
    Site site_;
};

}  // namespace carsim
