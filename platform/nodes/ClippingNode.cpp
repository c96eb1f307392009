/*
 * Draws a node's subtree clipped to the shape of a second node, the stencil. The stencil is held
 * apart from the children, so each lifecycle call is passed on to it by hand, and setStencil()
 * brings a new one into step with a node that is already running.
 */
#include "platform/nodes/ClippingNode.h"

#include "platform/render/Renderer.h"

namespace platform {

RefPtr<ClippingNode> ClippingNode::create() {
    return createInitialized<ClippingNode>();
}

RefPtr<ClippingNode> ClippingNode::create(Node* stencil) {
    RefPtr<ClippingNode> node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) {
        return;
    }
    // The old stencil leaves before its reference is dropped below.
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!isVisible()) {
        return;
    }
    if (!stencil_) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // Keeps this node alive until endClip(), even if drawing drops the last other reference.
    RefPtr<Node> keep(this);
    // The stencil is placed in this node's space, like a child; Node::visit takes the parent's
    // transform instead.
    const Affine world = parentTransform * getNodeToParentTransform();
    renderer.beginClipShape(inverted_, alphaThreshold_);
    stencil_->visit(renderer, world);
    renderer.beginClippedContent();
    Node::visit(renderer, parentTransform);
    renderer.endClip();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) {
        stencil_->onEnterTransitionDidFinish();
    }
}

// Exit calls reach the stencil first, the reverse of the enter calls.
void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) {
        stencil_->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

}  // namespace platform
