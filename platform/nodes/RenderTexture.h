#pragma once

#include <string>

#include "platform/gl/GlTexture.h"
#include "platform/image/Image.h"
#include "platform/scene/Node.h"
#include "platform/sprites/SpriteFrame.h"

namespace platform {

// A texture that nodes are drawn into, shown by this node as a picture of its
// size. Between begin() and end(), visit() nodes into it (drawNode does that
// with the node's own transform), through the Director's renderer.
class RenderTexture : public Node {
public:
    // Size in points; null (logged) without a GL context.
    static RefPtr<RenderTexture> create(float width, float height);

    bool begin(Color4F clearColor = {0, 0, 0, 0});
    void drawNode(Node* node);
    void end();
    // begin, drawNode, end.
    bool render(Node* node, Color4F clearColor = {0, 0, 0, 0});

    GlTexture* getTexture() const { return texture_; }
    // The pixels drawn so far, rows top-down, premultiplied.
    Image newImage();
    bool saveToFile(const std::string& fullPath);

    void draw(Renderer& renderer, const Affine& transform) override;

private:
    RefPtr<GlTexture> texture_;
    RefPtr<SpriteFrame> frame_;
    bool drawing_ = false;
};

}  // namespace platform
