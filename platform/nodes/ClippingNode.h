#pragma once

#include "platform/scene/Node.h"

namespace platform {

// Shows its children only where its stencil node draws (or only where it does
// not, when inverted). The stencil is any node, drawn in the clipping node's
// space but never shown; with an alpha threshold below 1 only its pixels whose
// alpha exceeds the threshold count, otherwise every pixel it touches.
// The stencil runs (actions, schedules) while the clipping node runs.
class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create();
    static RefPtr<ClippingNode> create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const Affine& parentTransform) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace platform
