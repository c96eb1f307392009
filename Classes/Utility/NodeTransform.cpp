/*
 * Converts rotation, scale and position between a node's own space and world space by walking up
 * its parent links. The two ancestor functions do the walking; the world versions run them to the
 * root, and the node versions undo that result. getWorldTransformation and transformNode build on
 * these, so a placement read from one node can be applied to another under a different parent.
 */
#include "Utility/NodeTransform.h"

#include "ZUActionBuilders.h"
#include "ZUAssert.h"
#include "platform/actions/TransformActions.h"
#include "platform/scene/Node.h"

namespace rokka {

using platform::Node;

// The node's own rotation counts, the ancestor's does not. A null ancestor never matches, so the
// walk runs to the root, and a null node returns the rotation unchanged.
float convertToAncestorRotation(const Node* node, float rotation, const Node* ancestor) {
    for (const Node* n = node; n != nullptr && n != ancestor; n = n->getParent()) {
        rotation += n->getRotation();
    }
    return rotation;
}

float convertToAncestorScale(const Node* node, float scale, const Node* ancestor) {
    for (const Node* n = node; n != nullptr && n != ancestor; n = n->getParent()) {
        scale *= n->getScale();
    }
    return scale;
}

float convertToWorldRotation(const Node* node, float rotation) {
    return convertToAncestorRotation(node, rotation, nullptr);
}

float convertToWorldScale(const Node* node, float scale) {
    return convertToAncestorScale(node, scale, nullptr);
}

// Starting the chain sum at 0 gives the node's own world rotation, which is then taken off. With
// the node at 30 under a parent at 15, a world rotation of 60 becomes 60 - 45 = 15.
float convertToNodeRotation(const Node* node, float rotation) {
    return rotation - convertToWorldRotation(node, 0.0f);
}

float convertToNodeScale(const Node* node, float scale) {
    const float chain = convertToWorldScale(node, 1.0f);
    // A zero scale anywhere in the chain makes the product 0; the scale is then returned undivided
    // instead of becoming infinite or NaN.
    return chain != 0 ? scale / chain : scale;
}

engine_rokka::core::Transformation getWorldTransformation(const Node* node) {
    engine_rokka::core::Transformation t;
    if (node == nullptr) {
        return t;
    }
    // A node's position is given in its parent's space, so the parent converts it; a root's
    // position is already in world space.
    const platform::Vec2 position =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                          : node->getPosition();
    t.rotation = convertToWorldRotation(node, 0.0f);
    t.scale = convertToWorldScale(node, 1.0f);
    t.x = position.x;
    t.y = position.y;
    return t;
}

void transformNode(Node* node, const engine_rokka::core::Transformation& world, float duration) {
    const Node* parent = node ? node->getParent() : nullptr;
    if (parent == nullptr) {
        ZU_LOG_ASSERTION("Classes/Utility/NodeTransform");
        return;
    }
    const platform::Vec2 position = parent->convertToNodeSpace({world.x, world.y});
    // The parent's chain is undone, not the node's, because the setters and actions below take
    // values relative to the parent.
    const float scale = convertToNodeScale(parent, world.scale);
    const float rotation = convertToNodeRotation(parent, world.rotation);
    if (duration <= 0) {
        node->setPosition(position);
        node->setScale(scale);
        node->setRotation(rotation);
        return;
    }
    // The spawned actions run side by side, and their targets are absolute, so the node ends on
    // the same values as in the immediate branch.
    auto flight = zu::Spawn::create();
    flight->with(platform::MoveTo::create(duration, position))
        ->with(platform::ScaleTo::create(duration, scale))
        ->with(platform::RotateTo::create(duration, rotation));
    node->runAction(flight);
}

}  // namespace rokka
