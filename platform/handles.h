#pragma once
// Handles to the parts of a scene that a component's fields refer to. The scene file assigns them by
// path; every call on a handle that was left unassigned throws Unassigned with the field's name, which
// ends the handler invocation as the game expects.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/failure.h"
#include "platform/ports.h"

namespace carsim {

class SceneObject;

template <class Port>
class Handle {
public:
    bool assigned() const { return port_ != nullptr; }
    // `carrier` is the object that carries the part; an object handle is its own carrier.
    void assign(Port* port, ObjectPort* carrier = nullptr) {
        port_ = port;
        carrier_ = carrier;
    }
    // The field name that failures report; set by the engine when it creates the component.
    void setFieldName(std::string_view field) { field_ = field; }
    // The object that carries the part (a label's object, say), under the same field name.
    SceneObject object() const;
    // Handles are equal when they refer to the same part.
    friend bool operator==(const Handle& a, const Handle& b) { return a.port_ == b.port_; }

protected:
    Port& port() const {
        if (!port_) throw Unassigned(field_);
        return *port_;
    }

private:
    Port* port_ = nullptr;
    ObjectPort* carrier_ = nullptr;
    std::string_view field_ = "?";
};

class SceneObject : public Handle<ObjectPort> {
public:
    bool isOn() const { return port().isOn(); }
    bool isActive() const { return port().isActive(); }
    void setOn(bool on) const { port().setOn(on); }
    void turnOn() const { setOn(true); }
    void turnOff() const { setOn(false); }
    std::string_view tag() const { return port().tag(); }
    Vec3 position() const { return port().worldPosition(); }
    void setPosition(Vec3 position) const { port().setWorldPosition(position); }
    void rotate(Vec3 degrees) const { port().rotate(degrees); }
};

template <class Port>
SceneObject Handle<Port>::object() const {
    port();  // an unassigned field fails under its own name
    SceneObject carrier;
    if constexpr (std::is_same_v<Port, ObjectPort>)
        carrier.assign(port_);
    else
        carrier.assign(carrier_);
    carrier.setFieldName(field_);
    return carrier;
}

class TextLabel : public Handle<LabelPort> {
public:
    const std::string& text() const { return port().text(); }
    void setText(std::string_view text) const { port().setText({text}); }
    // The pieces joined, with no text made in between: setText({title, name, ending}).
    void setText(std::initializer_list<std::string_view> pieces) const { port().setText(pieces); }
};

class SceneCamera : public Handle<CameraPort> {
public:
    float depth() const { return port().depth(); }
    float farClip() const { return port().farClip(); }
    float aspect() const { return port().aspect(); }
    void setDepth(float depth) const { port().setDepth(depth); }
    void setFarClip(float distance) const { port().setFarClip(distance); }
    void setAspect(float aspect) const { port().setAspect(aspect); }
};

class SceneButton : public Handle<ButtonPort> {
public:
    void addListener(Component& owner, std::string_view action) const { port().addListener(owner, action); }
};

class TextInput : public Handle<InputPort> {
public:
    const std::string& text() const { return port().text(); }
    void setText(std::string text) const { port().setText(std::move(text)); }
};

class SceneImage : public Handle<ImagePort> {
public:
    const std::string& picture() const { return port().picture(); }
    void setPicture(std::string picture) const { port().setPicture(std::move(picture)); }
};

// A reference to the component of class T on the object that the scene file names.
template <class T>
class ComponentRef {
public:
    bool assigned() const { return target_ != nullptr; }
    void assign(T* target) { target_ = target; }
    void setFieldName(std::string_view field) { field_ = field; }
    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }

private:
    T& get() const {
        if (!target_) throw Unassigned(field_);
        return *target_;
    }
    T* target_ = nullptr;
    std::string_view field_ = "?";
};

}  // namespace carsim
