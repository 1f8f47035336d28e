#include "engine/scene.h"

namespace carsim {

Node::Node(std::string name, Node* parent, std::function<void(Node&)>* onActivated)
    : name_(std::move(name)), parent_(parent), onActivated_(onActivated) {}

bool Node::isActive() const {
    return on_ && (!parent_ || parent_->isActive());
}

void Node::setOn(bool on) {
    const bool wasActive = isActive();
    on_ = on;
    if (!wasActive && isActive() && *onActivated_) (*onActivated_)(*this);
}

Mat3 Node::worldRotation() const {
    return parent_ ? parent_->worldRotation() * localRotation_ : localRotation_;
}

Pose Node::worldPose() const {
    if (!parent_) return {localPosition_, localRotation_};
    const Pose parent = parent_->worldPose();
    return {parent.position + parent.rotation * localPosition_, parent.rotation * localRotation_};
}

Vec3 Node::worldPosition() const {
    return worldPose().position;
}

void Node::setWorldPosition(Vec3 position) {
    localPosition_ =
        parent_ ? parent_->worldRotation().transposed() * (position - parent_->worldPosition()) : position;
}

void Node::setWorldRotation(const Mat3& rotation) {
    localRotation_ = parent_ ? parent_->worldRotation().transposed() * rotation : rotation;
}

void Node::rotate(Vec3 degrees) {
    localRotation_ = localRotation_ * Mat3::fromEuler(degrees);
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

}  // namespace carsim
