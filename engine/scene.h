#pragma once
// The loaded scene: a tree of objects, each with its optional parts (label, button, camera, trigger…)
// and its components, plus the flat lists the frame walks in scene order.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics_parts.h"
#include "engine/transform.h"
#include "platform/component.h"
#include "platform/ports.h"
#include "platform/registry.h"

namespace carsim {

class Node;
struct Scene;

struct ComponentSlot {
    std::unique_ptr<Component> component;
    const ClassInfo* info = nullptr;
    Node* node = nullptr;
    size_t index = 0;  // its place in scene order
    bool created = false;
    bool begun = false;
    long long createdFrame = 0;  // begins in the first frame after this one
};

class LabelPart final : public LabelPort {
public:
    const std::string& text() const override { return text_; }
    // Joined in the spare buffer, then swapped in, since a piece may be the label's own text; neither
    // buffer gives its room back.
    void setText(std::initializer_list<std::string_view> pieces) override {
        spare_.clear();
        for (std::string_view piece : pieces) spare_.append(piece);
        text_.swap(spare_);
    }

private:
    std::string text_, spare_;
};

class InputPart final : public InputPort {
public:
    const std::string& text() const override { return text_; }
    void setText(std::string text) override { text_ = std::move(text); }

private:
    std::string text_;
};

class ImagePart final : public ImagePort {
public:
    const std::string& picture() const override { return picture_; }
    void setPicture(std::string picture) override { picture_ = std::move(picture); }

private:
    std::string picture_;
};

class CameraPart final : public CameraPort {
public:
    bool main = false;
    float depth() const override { return depth_; }
    float farClip() const override { return far_; }
    float aspect() const override { return aspect_; }
    void setDepth(float depth) override { depth_ = depth; }
    void setFarClip(float distance) override { far_ = distance; }
    void setAspect(float aspect) override { aspect_ = aspect; }

private:
    float depth_ = 0, far_ = 1000, aspect_ = 16.0f / 9.0f;
};

// A click runs the actions that the scene file binds, then those that handlers added. A binding is a
// component's action, or one of the engine's own on the object `target`: show a screen, or step a
// cycle to its next or previous item.
enum class EngineAction { none, show, next, previous };
struct BoundAction {
    ComponentSlot* slot = nullptr;
    const ActionInfo* action = nullptr;
    EngineAction engine = EngineAction::none;
    Node* target = nullptr;
};

// A screen: one of its sibling screens is on at a time. `shows` are objects elsewhere in the tree
// that are drawn only while a screen that lists them is active; `up` is the screen one up, or a
// button that Back clicks (null: Back does nothing here). `rows` lay objects from anywhere in the tree
// out as a table on this screen (a row of cells; a cell's objects are alternatives, the first drawn
// one shows); `keeps` are objects whose room on the screen stays the same, drawn or not.
struct ScreenPart {
    Node* up = nullptr;
    std::vector<Node*> shows;
    std::vector<std::vector<std::vector<Node*>>> rows;
    std::vector<Node*> keeps;
};

// What the engine writes into a label every frame: the player's speed, or the progress of a load.
enum class Gauge { none, speed, load };

// A cycle: its items (the buttons inside it) are not drawn; next and previous click the neighbour of
// the current one, which is the item at the place of the first active object inside `follows`.
struct CyclePart {
    Node* follows = nullptr;
};

class ButtonPart final : public ButtonPort {
public:
    std::vector<BoundAction> actions;
    struct Listener {
        Component* owner;
        std::string action;
    };
    std::vector<Listener> listeners;
    void addListener(Component& owner, std::string_view action) override {
        listeners.push_back({&owner, std::string(action)});
    }
};

// An object of the scene. Whether it is active and where it lies in the world are kept, not worked out
// from its parents at every question: turning an object on or off sets what changes inside it, and
// moving one forgets the world poses inside it, which the next question works out again.
class Node final : public ObjectPort {
public:
    Node(std::string name, Node* parent, Scene* scene);

    // What the game logic sees (ObjectPort).
    std::string_view name() const override { return name_; }
    std::string_view tag() const override { return tag_; }
    bool isOn() const override { return on_; }
    bool isActive() const override { return active_; }
    void setOn(bool on) override;
    Vec3 worldPosition() const override;
    void setWorldPosition(Vec3 position) override;
    void rotate(Vec3 degrees) override;
    LabelPort* label() override { return label_ ? &*label_ : nullptr; }
    CameraPort* camera() override { return camera_ ? &*camera_ : nullptr; }
    ButtonPort* button() override { return button_ ? &*button_ : nullptr; }
    InputPort* input() override { return input_ ? &*input_ : nullptr; }
    ImagePort* image() override { return image_ ? &*image_ : nullptr; }
    Component* findComponent(const std::function<bool(Component&)>& accepts) override;

    // What the engine and the programs read.
    const Mat3& worldRotation() const { return worldPose().rotation; }
    const Pose& worldPose() const;
    Vec3 localEuler() const { return localRotation_.toEuler(); }
    std::string path() const;
    Node* parent() const { return parent_; }
    Node* child(std::string_view name) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::vector<ComponentSlot>& components() { return components_; }
    ComponentSlot* componentOfClass(std::string_view className);
    const LabelPart* labelPart() const { return label_ ? &*label_ : nullptr; }
    bool hasButton() const { return button_.has_value(); }
    const InputPart* inputPart() const { return input_ ? &*input_ : nullptr; }
    const ImagePart* imagePart() const { return image_ ? &*image_ : nullptr; }
    const CameraPart* cameraPart() const { return camera_ ? &*camera_ : nullptr; }
    ButtonPart* buttonPart() { return button_ ? &*button_ : nullptr; }
    const std::optional<Vec3>& triggerSize() const { return triggerSize_; }
    const std::optional<Vec3>& bodySize() const { return bodySize_; }
    const std::optional<ColouredBox>& solid() const { return solid_; }
    const std::optional<ColouredBox>& visual() const { return visual_; }
    const std::optional<CarBuild>& car() const { return car_; }
    const std::optional<Motion>& motion() const { return motion_; }
    const std::vector<Vec3>& course() const { return course_; }  // world positions, in driving order
    // The object that takes this one's world pose whenever this one becomes active, or null.
    Node* places() const { return places_; }
    ScreenPart* screen() { return screen_ ? &*screen_ : nullptr; }
    const ScreenPart* screen() const { return screen_ ? &*screen_ : nullptr; }
    CyclePart* cycle() { return cycle_ ? &*cycle_ : nullptr; }
    const CyclePart* cycle() const { return cycle_ ? &*cycle_ : nullptr; }
    bool isDebug() const { return debug_; }  // part of the developer overlay
    Gauge gauge() const { return gauge_; }
    bool isMessage() const { return message_; }  // drawn alone over the screen while active
    bool chimes() const { return chime_; }       // the front end chimes each time it comes on
    bool isMuted() const { return muted_; }      // drawn greyed: something not open to the player
    const std::optional<Vec3>& swatch() const { return swatch_; }  // a button drawn in this colour
    unsigned cameOn() const { return cameOn_; }                    // how many times it has become active
    OrientedBox box(Vec3 size) const {
        const Pose pose = worldPose();
        return {pose.position, pose.rotation, size * 0.5f};
    }
    // The physics places what it moves (a car, a mover) in world terms.
    void setWorldRotation(const Mat3& rotation);
    // The object's place in scene order (depth first, a parent before its children), and one past the
    // last object inside it: what lies in [order, insideEnd) is this object and everything inside it.
    size_t order() const { return order_; }
    size_t insideEnd() const { return insideEnd_; }

    // Building, by the scene loader: what the scene file gives, before any handler runs; set after
    // the object's parent, before its children.
    void setInitiallyOn(bool on) {
        on_ = on;
        active_ = on && (!parent_ || parent_->active_);
    }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    void setLocalPosition(Vec3 position) { localPosition_ = position; }
    void setLocalRotation(const Mat3& rotation) { localRotation_ = rotation; }
    LabelPart& addLabel() { return label_.emplace(); }
    InputPart& addInput() { return input_.emplace(); }
    ImagePart& addImage() { return image_.emplace(); }
    CameraPart& addCamera() { return camera_.emplace(); }
    ButtonPart& addButton() { return button_.emplace(); }
    void setTrigger(Vec3 size) { triggerSize_ = size; }
    void setBody(Vec3 size) { bodySize_ = size; }
    void setSolid(const ColouredBox& box) { solid_ = box; }
    void setVisual(const ColouredBox& box) { visual_ = box; }
    void setCar(const CarBuild& build) { car_ = build; }
    void setMotion(const Motion& motion) { motion_ = motion; }
    void setCourse(std::vector<Vec3> points) { course_ = std::move(points); }
    void setPlaces(Node* target) { places_ = target; }
    ScreenPart& addScreen() { return screen_.emplace(); }
    CyclePart& addCycle() { return cycle_.emplace(); }
    void setDebug(bool debug) { debug_ = debug; }
    void setGauge(Gauge gauge) { gauge_ = gauge; }
    void setMessage(bool message) { message_ = message; }
    void setChime(bool chime) { chime_ = chime; }
    void setMuted(bool muted) { muted_ = muted; }
    void setSwatch(Vec3 colour) { swatch_ = colour; }
    Node& addChild(std::unique_ptr<Node> child) { return *children_.emplace_back(std::move(child)); }

private:
    friend struct Scene;
    // This object and everything inside it that is on takes `active`; a part already so stays.
    void setActivity(bool active);
    // The game or the physics moved or turned the object: the world poses inside it are forgotten,
    // and the scene hears of it.
    void moved();
    void forgetWorldPoses();

    std::string name_;
    Node* parent_;
    Scene* scene_;
    std::string tag_;
    bool on_ = true;
    bool active_ = true;  // on, and every object above it on
    mutable bool worldPoseKnown_ = false;
    mutable Pose worldPose_;
    bool changeReported_ = false;  // it is in the scene's list of changed objects
    size_t order_ = 0, insideEnd_ = 0;
    size_t firstSlot_ = 0, slotsEnd_ = 0;  // the places in scene order of the components inside it
    Vec3 localPosition_;
    Mat3 localRotation_;
    std::optional<LabelPart> label_;
    std::optional<CameraPart> camera_;
    std::optional<ButtonPart> button_;
    std::optional<InputPart> input_;
    std::optional<ImagePart> image_;
    std::optional<Vec3> triggerSize_, bodySize_;
    std::optional<ColouredBox> solid_, visual_;
    std::optional<CarBuild> car_;
    std::optional<Motion> motion_;
    std::vector<Vec3> course_;
    Node* places_ = nullptr;
    std::optional<ScreenPart> screen_;
    std::optional<CyclePart> cycle_;
    bool debug_ = false, message_ = false, chime_ = false, muted_ = false;
    std::optional<Vec3> swatch_;
    unsigned cameOn_ = 0;
    Gauge gauge_ = Gauge::none;
    std::vector<ComponentSlot> components_;
    std::vector<std::unique_ptr<Node>> children_;
};

struct Scene {
    std::string name;
    // Runs onCreate for the components an object's activation brings to life; set by the engine.
    std::function<void(Node&)> onActivated;
    Node root{"", nullptr, this};
    std::vector<ComponentSlot*> order;  // every component, in scene order (made by index())
    std::vector<Node*> triggers;        // objects with a trigger volume, in scene order
    std::vector<Node*> bodies;          // objects with a body, in scene order
    std::vector<Node*> solids;          // objects with a solid box, in scene order
    std::vector<Node*> movers;          // objects with a motion, in scene order
    std::vector<Node*> courses;         // objects with a course, in scene order
    std::vector<Node*> placers;         // objects that place another, in scene order
    std::vector<Node*> cameras;
    std::vector<Node*> screens;   // objects that are screens, in scene order
    std::vector<Node*> messages;  // objects drawn alone while active, in scene order
    std::vector<Node*> chimes;    // objects the front end chimes for as they come on, in scene order
    std::vector<Node*> gauges;    // labels the engine writes, in scene order

    Node* find(std::string_view path) const;
    Node* mainCamera() const;
    Node* firstTagged(std::string_view tag) const;
    Node* firstActiveCourse() const;

    // Once the loader has built the whole tree: the places of the objects and components in scene
    // order, and the list of the components whose objects are active.
    void index();
    // The first component at place `from` in scene order or after it whose object is active now, or
    // null. A walk that asks for each next one from the place after the last sees every change that
    // handlers make on the way, as a walk of every component would, at the cost of the active ones.
    ComponentSlot* activeFrom(size_t from) const;
    // The components on `node` and inside it, in scene order.
    std::span<ComponentSlot* const> componentsInside(const Node& node) const {
        return {order.data() + node.firstSlot_, node.slotsEnd_ - node.firstSlot_};
    }
    // The objects moved, turned, or turned on or off since the last forgetChanges(), each standing for
    // everything inside it; for the physics, which takes them in at its next stage.
    const std::vector<Node*>& changed() const { return changed_; }
    void forgetChanges();

private:
    friend class Node;
    void activityChanged(Node& top);
    // Every placer on `top` or inside it that is active puts its object where it stands.
    void placeInside(const Node& top);
    void reportChange(Node& node);

    std::vector<ComponentSlot*> active_;  // the components whose objects are active, in scene order
    std::vector<ComponentSlot*> newlyActive_;
    mutable size_t nextActive_ = 0;  // the place in active_ after activeFrom's last answer
    std::vector<Node*> changed_;
};

}  // namespace carsim
