/*
 * Renders nodes into an offscreen texture and shows that texture as a quad. begin() redirects the
 * Director's renderer to the texture, drawNode() visits nodes into it, and end() switches back;
 * drawing_ records that a pass is open and makes stray calls return early. The finished pixels can
 * be read back as an image or saved as a PNG.
 */
#include "platform/nodes/RenderTexture.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/gl/GlRenderer.h"
#include "platform/scene/Director.h"
#include "platform/sprites/Sprite.h"

namespace platform {

namespace {

Renderer* directorRenderer() {
    return Director::hasInstance() ? Director::getInstance()->getRenderer() : nullptr;
}

}  // namespace

RefPtr<RenderTexture> RenderTexture::create(float width, float height) {
    // The texture is sized in pixels and the node in points: at a scale of 2, 100 x 50 points get
    // a 200 x 100 texture.
    const float scale = currentContentScale();
    RefPtr<GlTexture> texture =
        GlTexture::createRenderTarget(static_cast<int>(std::lround(width * scale)),
                                      static_cast<int>(std::lround(height * scale)));
    if (!texture) {
        return nullptr;
    }
    RefPtr<RenderTexture> node = createInitialized<RenderTexture>();
    node->texture_ = texture;
    node->frame_ = SpriteFrame::create(texture);
    node->setContentSize({width, height});
    return node;
}

bool RenderTexture::begin(Color4F clearColor) {
    Renderer* renderer = directorRenderer();
    if (renderer == nullptr || drawing_) {
        log::error("RenderTexture: no renderer, or already drawing");
        return false;
    }
    // A refused target leaves drawing_ false, so the drawNode() and end() that follow do nothing.
    drawing_ = renderer->beginRenderTarget(*texture_, clearColor);
    return drawing_;
}

void RenderTexture::drawNode(Node* node) {
    Renderer* renderer = directorRenderer();
    if (!drawing_ || renderer == nullptr || node == nullptr) {
        return;
    }
    node->visit(*renderer, Affine::identity());
}

void RenderTexture::end() {
    Renderer* renderer = directorRenderer();
    if (!drawing_ || renderer == nullptr) {
        return;
    }
    renderer->endRenderTarget();
    drawing_ = false;
}

bool RenderTexture::render(Node* node, Color4F clearColor) {
    if (!begin(clearColor)) {
        return false;
    }
    // A null node draws nothing, yet the result is still true, with the texture holding the clear
    // colour.
    drawNode(node);
    end();
    return true;
}

Image RenderTexture::newImage() {
    // Reading back needs the GL renderer; with another renderer, or none, the image is empty.
    auto* renderer = dynamic_cast<GlRenderer*>(directorRenderer());
    if (renderer == nullptr) {
        return {};
    }
    return renderer->readRenderTarget(*texture_);
}

bool RenderTexture::saveToFile(const std::string& fullPath) {
    return newImage().savePng(fullPath);
}

void RenderTexture::draw(Renderer& renderer, const Affine& transform) {
    if (!texture_) {
        return;
    }
    const Size size = getContentSize();
    QuadStyle style;
    style.texture = texture_;
    style.program = getProgramState();
    style.color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    drawQuad(renderer, transform, {0, 0, size.width, size.height}, frame_->uvForAll(), style);
}

}  // namespace platform
