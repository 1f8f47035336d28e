#include "engine/engine.h"

#include <algorithm>

#include "engine/gauges.h"
#include "engine/scene_load_state.h"
#include "platform/failure.h"

namespace carsim {

Engine::Engine(EngineParts parts)
    : parts_(std::move(parts)),
      ads_(parts_.adCatalogue, {clock_.frames(), [this] { return adCaller(); },
                                [this](const std::string& link) { system_.openLink(link); }}),
      services_{*this,        clock_,       globals_,        samples_, random_, system_,
                classValues_, parts_.store, parts_.ownStore, ads_,     shaper_} {
    ads_.setAnswers(adAnswersFrom(parts_.settings));
}

Engine::~Engine() {
    routines_.clear();  // routines refer to their components, so they go first
    physics_.reset();   // and the physics to the scene's objects
    scene_.reset();
}

void Engine::openScene(std::string_view name) {
    replaceScene(std::string(name));
}

void Engine::replaceScene(const std::string& name) {
    const auto file = parts_.library.find(name);
    if (!file) throw SceneError("unknown scene \"" + name + "\"");
    auto next = loadScene(*file, name, parts_.registry, &services_);
    routines_.clear();
    loads_.clear();
    inputs_.clear();
    scriptedEntries_.clear();
    pendingSwitch_.reset();
    physics_.reset();  // it refers to the old scene's objects
    scene_ = std::move(next);
    physics_ = std::make_unique<PhysicsWorld>(*scene_);
    ++scenesOpened_;
    ads_.endScene();
    screens_.opened(*scene_);  // before any component is created, as if the file had it so
    scene_->onActivated = [this](Node& node) { createComponents(node); };
    createComponents(scene_->root);
}

// Gives onCreate, in scene order, to every component inside `activated` that is active and new.
void Engine::createComponents(Node& activated) {
    for (ComponentSlot* slot : scene_->componentsInside(activated)) {
        if (slot->created || !slot->node->isActive()) continue;
        slot->created = true;
        slot->createdFrame = clock_.frameCount();
        invoke(*slot, "onCreate", [slot] { slot->component->onCreate(); });
    }
}

// One frame, step by step as docs/frame.md numbers them: change the two together.
void Engine::runFrame(float realDelta) {
    // 1. Time, fixed for the whole frame; the audio thread's lines join the log.
    clock_.startFrame(realDelta);
    parts_.log.flushLater();
    if (scene_) {
        beginComponents();  // 2.
        runInputs();        // 3.
        runPhysics();       // 4.
        tickComponents();   // 5.
        resumeRoutines();   // 6.
        advanceLoads();     // 7.
        feedGauges();
    }
    // 8. The last switch requested in the frame.
    if (pendingSwitch_) replaceScene(*std::exchange(pendingSwitch_, std::nullopt));
}

// The stages walk the active components only, each next one taken from the place after the last, so
// that what the handlers turn on or off on the way is seen (Scene::activeFrom).
void Engine::beginComponents() {
    for (ComponentSlot* slot = scene_->activeFrom(0); slot; slot = scene_->activeFrom(slot->index + 1)) {
        if (!slot->created || slot->begun || slot->createdFrame >= clock_.frameCount()) continue;
        slot->begun = true;
        invoke(*slot, "onBegin", [slot] { slot->component->onBegin(); });
    }
}

void Engine::runInputs() {
    ads_.answerDue();  // the ad network's answers come before the clicks
    // An input may queue further input (a listener that clicks): that waits for the next frame.
    auto due = std::exchange(inputs_, {});
    for (auto& input : due) input();
}

void Engine::click(Node& button) {
    inputs_.push_back([this, &button] { runButton(button); });
}

Node* Engine::named(ItemId id) const {
    return scene_ && id.scene == scenesOpened_ ? objectAt(*scene_, id.object) : nullptr;
}

void Engine::click(ItemId button) {
    if (Node* node = named(button); node && node->hasButton()) click(*node);
}

bool Engine::type(ItemId input, std::string text) {
    Node* node = named(input);
    if (!node || !node->input() || !node->isActive()) return false;
    node->input()->setText(std::move(text));
    return true;
}

std::string Engine::pathOf(ItemId id) const {
    const Node* node = named(id);
    return node ? node->path() : "";
}

bool Engine::back() {
    if (!scene_ || !Screens::up(*scene_)) return false;
    inputs_.push_back([this] {
        Node* up = Screens::up(*scene_);
        if (up && up->screen())
            screens_.show(*scene_, *up);
        else if (up && up->buttonPart())
            runButton(*up);
    });
    return true;
}

void Engine::runButton(Node& button) {
    ButtonPart& part = *button.buttonPart();
    for (const BoundAction& bound : part.actions) {
        if (bound.engine == EngineAction::show) {
            screens_.show(*scene_, *bound.target);
        } else if (bound.engine != EngineAction::none) {
            Node* item = Screens::neighbour(*bound.target, bound.engine == EngineAction::next ? 1 : -1);
            if (item && item->buttonPart()) runButton(*item);
        } else {
            invoke(*bound.slot, bound.action->name, [&] { bound.action->run(*bound.slot->component); });
        }
    }
    const auto listeners = part.listeners;  // one added by a listener waits for the next click
    for (const ButtonPart::Listener& listener : listeners) {
        ComponentSlot* slot = slotOf(*listener.owner);
        const ActionInfo* action = slot ? slot->info->action(listener.action) : nullptr;
        if (!action) {
            log(std::string(listener.owner->className()) + "." + listener.action + " failed: no such action");
            continue;
        }
        invoke(*slot, action->name, [&] { action->run(*slot->component); });
    }
    SceneObject clicked;
    clicked.assign(&button);
    ads_.clicked(clicked);  // a part of a native ad opens the ad's page
}

void Engine::call(ComponentSlot& slot, const ActionInfo& action) {
    inputs_.push_back(
        [this, &slot, &action] { invoke(slot, action.name, [&] { action.run(*slot.component); }); });
}

void Engine::enter(Node& trigger, Node& body) {
    scriptedEntries_.push_back({&trigger, &body});
}

void Engine::runPhysics() {
    // A stopped game stands still: no step and no entry; scripted entries wait for the next stage.
    if (clock_.speedFactor() <= 0 || clock_.physicsStep() <= 0) return;
    // 1. The fixed steps that the game time allows, and the entries their motion made, in scene
    //    order of the triggers (engine/physics_world.cpp); it takes in what the game changed.
    const std::vector<Entry>& entries =
        physics_->stage({clock_.frameDelta(), clock_.physicsStep(), globals_.gravity(), driveInputs_,
                         putBack_, scene_->changed()});
    if (physics_->stepsTaken() > 0) putBack_ = {};
    scene_->forgetChanges();
    // 2. Then the scripted entries, in their order.
    const auto scripted = std::exchange(scriptedEntries_, {});
    // 3. Each reaches the components of the trigger's object, while both objects are active.
    for (const Entry& entry : entries) enterZone(*entry.trigger, *entry.body);
    for (const Entry& entry : scripted) enterZone(*entry.trigger, *entry.body);
}

void Engine::enterZone(Node& trigger, Node& body) {
    if (!trigger.isActive() || !body.isActive()) return;
    SceneObject other;
    other.assign(&body);
    for (ComponentSlot& slot : trigger.components())
        if (slot.created) invoke(slot, "onZoneEnter", [&] { slot.component->onZoneEnter(other); });
}

void Engine::tickComponents() {
    for (ComponentSlot* slot = scene_->activeFrom(0); slot; slot = scene_->activeFrom(slot->index + 1))
        if (slot->begun) invoke(*slot, "onTick", [slot] { slot->component->onTick(); });
}

void Engine::resumeRoutines() {
    const size_t due = routines_.size();  // routines started during this step wait for the next frame
    for (size_t i = 0; i < due; ++i) {
        RunningRoutine& running = routines_[i];
        if (running.startedFrame >= clock_.frameCount() || !running.owner->node->isActive()) continue;
        invoke(*running.owner, "routine", [&running] { running.routine.resume(); });
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.routine.finished(); });
}

// The labels that show the player's speed and the latest load's progress.
void Engine::feedGauges() {
    for (Node* gauge : scene_->gauges) {
        if (!gauge->isActive()) continue;
        LabelPort& label = *gauge->label();
        if (gauge->gauge() == Gauge::speed) {
            const std::optional<CarState> car = playerCar();
            writeSpeedGauge(car ? car->forwardSpeed : 0, gaugeText_);
        } else {
            writeLoadGauge(loads_.empty() ? 0 : loads_.back()->progress(), gaugeText_);
        }
        if (label.text() != gaugeText_) label.setText({gaugeText_});
    }
}

void Engine::advanceLoads() {
    for (const auto& load : loads_)
        if (load->step()) pendingSwitch_ = load->target();
}

template <class F>
void Engine::invoke(const ComponentSlot& slot, std::string_view handler, F&& handlerCall) {
    // Only the main thread calls the ad network, so only it says who is running.
    const bool mainThread = !onAudioThread();
    const ComponentSlot* outer = mainThread ? std::exchange(running_, &slot) : nullptr;
    try {
        handlerCall();
    } catch (const std::exception& e) {
        // In one kept buffer, as a handler that fails every frame would otherwise make its line anew
        // each time; the audio thread shares it, since it never runs while a frame does.
        failureLine_.assign(slot.info->name).append(".").append(handler).append(" failed: ").append(e.what());
        log(failureLine_);
    }
    if (mainThread) running_ = outer;
}

// An answer of the ad network runs as a handler of the component that made the call, while that
// component's scene lasts. A call from outside every handler (a test's) is answered as it stands.
LocalAdNetwork::AnswerRunner Engine::adCaller() {
    return [this, slot = running_, scene = scenesOpened_](std::string_view handler,
                                                          const std::function<void()>& answer) {
        if (scene != scenesOpened_) return;
        if (slot)
            invoke(*slot, handler, answer);
        else
            answer();
    };
}

ComponentSlot* Engine::slotOf(const Component& component) const {
    for (ComponentSlot* slot : scene_->order)
        if (slot->component.get() == &component) return slot;
    return nullptr;
}

void Engine::switchTo(std::string_view name) {
    if (!parts_.library.find(name)) throw HandlerFailure("unknown scene \"" + std::string(name) + "\"");
    pendingSwitch_ = std::string(name);
}

SceneLoad Engine::loadAsync(std::string_view name) {
    if (!parts_.library.find(name)) throw HandlerFailure("unknown scene \"" + std::string(name) + "\"");
    auto load = std::make_shared<SceneLoadState>(std::string(name), loadSteps_, clock_.frames());
    loads_.push_back(load);
    return SceneLoad(load);
}

SceneCamera Engine::mainCamera() {
    SceneCamera camera;
    if (Node* node = scene_ ? scene_->mainCamera() : nullptr) camera.assign(node->camera());
    camera.setFieldName("main camera");
    return camera;
}

void Engine::startRoutine(Component& owner, Routine routine) {
    ComponentSlot* slot = scene_ ? slotOf(owner) : nullptr;
    if (!slot) return;
    // The routine has already run up to its first wait; a failure there ends it at once.
    invoke(*slot, "routine", [&routine] { routine.rethrowFailure(); });
    if (!routine.finished()) routines_.push_back({std::move(routine), slot, clock_.frameCount()});
}

std::vector<float> Engine::renderAudio(int frames, int channels) {
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f);
    audioThread_.render(samples, channels);
    return samples;
}

// The thread that mixes is the audio thread for as long as it mixes: a benchmark or a test that mixes
// on the main thread gets its main thread back afterwards.
void Engine::mixAudio(std::span<float> block, int channels) {
    const MixingMark mark;
    if (scene_) {
        for (ComponentSlot* slot = scene_->activeFrom(0); slot; slot = scene_->activeFrom(slot->index + 1))
            if (slot->created)
                invoke(*slot, "onAudioBlock", [&] { slot->component->onAudioBlock(block, channels); });
    }
    samples_.advance(static_cast<long long>(block.size()) / channels);
}

}  // namespace carsim
