/*
 * Walks node trees: pausing and resuming reach the whole subtree, measuring stops at a given
 * depth, and the visibility test climbs to the root.
 */
#include "ZUNodeUtils.h"

namespace zu {

using platform::Node;
using platform::Rect;

void pauseAll(Node* node) {
    doRecursively(node, &Node::pause);
}

void resumeAll(Node* node) {
    doRecursively(node, &Node::resume);
}

Rect getCascadeContentSize(const Node* node, int depth) {
    if (node == nullptr) {
        return {};
    }
    const platform::Size size = node->getContentSize();
    Rect box{0, 0, size.width, size.height};
    if (depth <= 0) {
        return box;
    }
    for (const auto& child : node->getChildren()) {
        const Rect inner = getCascadeContentSize(child.get(), depth - 1);
        // The transform brings the child's rectangle into this node's space: 10 x 10, moved by
        // (95, 0), widens a 100 x 50 box to 105 x 50.
        box = box.unionWithRect(child->getNodeToParentTransform().apply(inner));
    }
    return box;
}

bool isActuallyVisible(const Node* node) {
    if (node == nullptr || !node->isRunning()) {
        return false;
    }
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace zu
