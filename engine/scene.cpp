#include "engine/scene.h"

#include <algorithm>
#include <utility>

namespace carsim {

Node::Node(std::string name, Node* parent, Scene* scene)
    : name_(std::move(name)), parent_(parent), scene_(scene) {}

void Node::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    const bool active = on && (!parent_ || parent_->active_);
    if (active == active_) return;  // inside an object that is off, nothing else changes
    if (active) ++cameOn_;
    setActivity(active);
    scene_->activityChanged(*this);
}

void Node::setActivity(bool active) {
    active_ = active;
    for (const auto& child : children_)
        if (child->on_ && child->active_ != active) child->setActivity(active);
}

// A pose is known only where its parent's is, so an object whose pose is forgotten already has
// nothing known inside it.
const Pose& Node::worldPose() const {
    if (worldPoseKnown_) return worldPose_;
    if (parent_) {
        const Pose& parent = parent_->worldPose();
        worldPose_ = {parent.position + parent.rotation * localPosition_, parent.rotation * localRotation_};
    } else {
        worldPose_ = {localPosition_, localRotation_};
    }
    worldPoseKnown_ = true;
    return worldPose_;
}

void Node::forgetWorldPoses() {
    if (!worldPoseKnown_) return;
    worldPoseKnown_ = false;
    for (const auto& child : children_) child->forgetWorldPoses();
}

void Node::moved() {
    forgetWorldPoses();
    scene_->reportChange(*this);
}

Vec3 Node::worldPosition() const {
    return worldPose().position;
}

void Node::setWorldPosition(Vec3 position) {
    localPosition_ =
        parent_ ? parent_->worldRotation().transposed() * (position - parent_->worldPosition()) : position;
    moved();
}

void Node::setWorldRotation(const Mat3& rotation) {
    localRotation_ = parent_ ? parent_->worldRotation().transposed() * rotation : rotation;
    moved();
}

void Node::rotate(Vec3 degrees) {
    localRotation_ = localRotation_ * Mat3::fromEuler(degrees);
    moved();
}

Component* Node::findComponent(const std::function<bool(Component&)>& accepts) {
    for (ComponentSlot& slot : components_)
        if (accepts(*slot.component)) return slot.component.get();
    return nullptr;
}

std::string Node::path() const {
    if (!parent_ || !parent_->parent_) return name_;
    return parent_->path() + "/" + name_;
}

Node* Node::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

ComponentSlot* Node::componentOfClass(std::string_view className) {
    for (ComponentSlot& slot : components_)
        if (slot.info->name == className) return &slot;
    return nullptr;
}

// A path names one object from the scene root, its names joined by "/"; an empty name anywhere
// ("", "A/", "A//B") leads nowhere.
Node* Scene::find(std::string_view path) const {
    const Node* node = &root;
    for (;;) {
        const size_t slash = path.find('/');
        node = node->child(path.substr(0, slash));
        if (!node || slash == std::string_view::npos) return const_cast<Node*>(node);
        path.remove_prefix(slash + 1);
    }
}

Node* Scene::mainCamera() const {
    for (Node* camera : cameras)
        if (camera->cameraPart()->main && camera->isActive()) return camera;
    return nullptr;
}

Node* Scene::firstActiveCourse() const {
    for (Node* node : courses)
        if (node->isActive()) return node;
    return nullptr;
}

Node* Scene::firstTagged(std::string_view tag) const {
    Node* found = nullptr;
    std::function<void(const Node&)> walk = [&](const Node& node) {
        for (const auto& c : node.children()) {
            if (found) return;
            if (c->tag() == tag)
                found = c.get();
            else
                walk(*c);
        }
    };
    walk(root);
    return found;
}

namespace {

bool placedBefore(const ComponentSlot* slot, size_t index) {
    return slot->index < index;
}

}  // namespace

void Scene::index() {
    size_t objects = 0;
    order.clear();
    const std::function<void(Node&)> place = [&](Node& node) {
        node.order_ = objects++;
        node.firstSlot_ = order.size();
        for (ComponentSlot& slot : node.components_) {
            slot.index = order.size();
            order.push_back(&slot);
        }
        for (const auto& child : node.children_) place(*child);
        node.insideEnd_ = objects;
        node.slotsEnd_ = order.size();
    };
    place(root);
    // Room for every component and object, so that no change of the running scene allocates.
    active_.clear();
    active_.reserve(order.size());
    newlyActive_.reserve(order.size());
    for (ComponentSlot* slot : order)
        if (slot->node->isActive()) active_.push_back(slot);
    placeInside(root);
    forgetChanges();
    changed_.reserve(objects);
}

// A walk asks for the one after the last it was given, most often the next in the list: the place
// after the last answer is tried first, and searched for only when the list has changed around it.
ComponentSlot* Scene::activeFrom(size_t from) const {
    const bool nextIsIt = nextActive_ <= active_.size() &&
                          (nextActive_ == active_.size() || active_[nextActive_]->index >= from) &&
                          (nextActive_ == 0 || active_[nextActive_ - 1]->index < from);
    if (!nextIsIt)
        nextActive_ = static_cast<size_t>(
            std::lower_bound(active_.begin(), active_.end(), from, placedBefore) - active_.begin());
    if (nextActive_ == active_.size()) return nullptr;
    return active_[nextActive_++];
}

// The components inside `top` are one stretch of scene order: all of them leave the active list, or
// those whose objects are now active join it, in place.
void Scene::activityChanged(Node& top) {
    const auto first = std::lower_bound(active_.begin(), active_.end(), top.firstSlot_, placedBefore);
    const auto last = std::lower_bound(first, active_.end(), top.slotsEnd_, placedBefore);
    const auto at = active_.erase(first, last);
    if (top.active_) {
        newlyActive_.clear();
        for (size_t i = top.firstSlot_; i < top.slotsEnd_; ++i)
            if (order[i]->node->active_) newlyActive_.push_back(order[i]);
        active_.insert(at, newlyActive_.begin(), newlyActive_.end());
    }
    reportChange(top);
    if (!top.active_) return;
    placeInside(top);
    if (onActivated) onActivated(top);
}

// A spawn point that a handler turns on brings the car to it before the next physics stage, which
// then takes the car in at rest in its new place.
void Scene::placeInside(const Node& top) {
    for (Node* placer : placers) {
        if (placer->order_ < top.order_ || placer->order_ >= top.insideEnd_ || !placer->active_) continue;
        placer->places_->setWorldPosition(placer->worldPosition());
        placer->places_->setWorldRotation(placer->worldRotation());
    }
}

void Scene::reportChange(Node& node) {
    if (std::exchange(node.changeReported_, true)) return;
    changed_.push_back(&node);
}

void Scene::forgetChanges() {
    for (Node* node : changed_) node->changeReported_ = false;
    changed_.clear();
}

}  // namespace carsim
