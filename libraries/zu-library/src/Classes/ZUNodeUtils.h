#pragma once

#include <concepts>
#include <functional>

#include "platform/base/Geometry.h"
#include "platform/scene/Node.h"

namespace zu {

// Calls `function` on every node of the subtree, children before their
// parent, children in the node's child order. The child list is copied per
// node, so the function may detach the node it is given.
template <class F>
requires std::invocable<F&, platform::Node*>
void doRecursively(platform::Node* node, F&& function) {
    if (node == nullptr) {
        return;
    }
    const auto children = node->getChildren();
    for (const auto& child : children) {
        doRecursively(child.get(), function);
    }
    std::invoke(function, node);
}

// The same with a member function of the node taking no arguments, such as
// &Node::pause.
template <class R>
void doRecursively(platform::Node* node, R (platform::Node::*member)()) {
    doRecursively(node, [member](platform::Node* n) { (n->*member)(); });
}

// Pause or resume the actions, scheduled callbacks and listeners of every node
// of the subtree.
void pauseAll(platform::Node* node);
void resumeAll(platform::Node* node);

// (0, 0, content size), merged with each child's own cascade rectangle
// (measured `depth - 1` deep) in the node's space, while depth is above 0.
platform::Rect getCascadeContentSize(const platform::Node* node, int depth);

// True when the node is running on a scene and it and every ancestor are
// visible; false for null.
bool isActuallyVisible(const platform::Node* node);

}  // namespace zu
