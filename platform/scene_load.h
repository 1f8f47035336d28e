#pragma once
#include <memory>

namespace carsim {

class LoadPort {
public:
    virtual ~LoadPort() = default;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    virtual bool activationAllowed() const = 0;
    virtual void allowActivation(bool allowed) = 0;
};

// An asynchronous scene load: its progress rises to 0.9 and holds there until activation is allowed;
// the scene then replaces the current one and the load is done.
class SceneLoad {
public:
    SceneLoad() = default;
    explicit SceneLoad(std::shared_ptr<LoadPort> port) : port_(std::move(port)) {}
    float progress() const { return port_->progress(); }
    bool isDone() const { return port_->isDone(); }
    bool activationAllowed() const { return port_->activationAllowed(); }
    void allowActivation(bool allowed) const { port_->allowActivation(allowed); }

private:
    std::shared_ptr<LoadPort> port_;
};

}  // namespace carsim
