#pragma once

#include <string>

#include "platform/base/Ref.h"

namespace platform {

class Node;

// Behaviour attached to a node under a name. The owner calls the hooks:
// onAdd/onRemove when attached and detached (also when the owner is
// destroyed), onEnter/onExit as the owner enters and leaves a running scene.
class Component : public Ref {
public:
    explicit Component(std::string name) : name_(std::move(name)) {}

    const std::string& getName() const { return name_; }
    Node* getOwner() const { return owner_; }

    virtual void onAdd() {}
    virtual void onRemove() {}
    virtual void onEnter() {}
    virtual void onExit() {}

private:
    friend class Node;
    std::string name_;
    Node* owner_ = nullptr;
};

}  // namespace platform
