#pragma once
// What the engine's scene objects offer the game logic. The logic never holds these directly: it goes
// through the handles of handles.h, which fail cleanly when the scene author left a field unassigned.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/vec3.h"

namespace carsim {

class Component;

class LabelPort {
public:
    virtual ~LabelPort() = default;
    virtual const std::string& text() const = 0;
    // The text becomes the pieces joined. Labels keep their own buffer, so that a text that changes
    // every frame (a clock, a count) allocates nothing once the buffer has grown.
    virtual void setText(std::initializer_list<std::string_view> pieces) = 0;
};

class CameraPort {
public:
    virtual ~CameraPort() = default;
    virtual float depth() const = 0;
    virtual float farClip() const = 0;
    virtual float aspect() const = 0;
    virtual void setDepth(float depth) = 0;
    virtual void setFarClip(float distance) = 0;
    virtual void setAspect(float aspect) = 0;
};

class ButtonPort {
public:
    virtual ~ButtonPort() = default;
    // Adds the public action `action` (as its class declares it) of `owner` to every later click, after
    // the actions that the scene file binds; it runs and fails like any action.
    virtual void addListener(Component& owner, std::string_view action) = 0;
};

class InputPort {
public:
    virtual ~InputPort() = default;
    virtual const std::string& text() const = 0;
    virtual void setText(std::string text) = 0;
};

class ImagePort {
public:
    virtual ~ImagePort() = default;
    virtual const std::string& picture() const = 0;
    // A picture file, or "" for none.
    virtual void setPicture(std::string picture) = 0;
};

class ObjectPort {
public:
    virtual ~ObjectPort() = default;
    virtual std::string_view name() const = 0;
    virtual std::string_view tag() const = 0;
    // The object's own flag; it is active only when it and every object above it are on.
    virtual bool isOn() const = 0;
    virtual bool isActive() const = 0;
    virtual void setOn(bool on) = 0;
    virtual Vec3 worldPosition() const = 0;
    virtual void setWorldPosition(Vec3 position) = 0;
    // Turns the object by Euler degrees about its own axes (Z, then X, then Y).
    virtual void rotate(Vec3 degrees) = 0;

    // The parts an object may carry; null where it carries none.
    virtual LabelPort* label() = 0;
    virtual CameraPort* camera() = 0;
    virtual ButtonPort* button() = 0;
    virtual InputPort* input() = 0;
    virtual ImagePort* image() = 0;
    // The first component on this object that `accepts` says yes to, or null.
    virtual Component* findComponent(const std::function<bool(Component&)>& accepts) = 0;
};

}  // namespace carsim
