#pragma once

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace platform {

// A solid rectangle over the node's box, in the node's colour and opacity.
// A new layer covers the visible area.
class LayerColor : public Node {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, Size size);
    bool init() override;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Affine& transform) override;

private:
    BlendFunc blend_ = BlendFunc::kPremultiplied;
};

}  // namespace platform
