/*
 * Draws one picture as a single quad, with optional stretching and mirroring. Every way of giving
 * the sprite a picture ends in the setter that takes a frame, which also resets the content size
 * to the picture's untrimmed size. At draw time the content size is compared with that original
 * size, and a difference becomes a stretch. The content scale, which converts picture pixels to
 * points, comes from the Director.
 */
#include "platform/sprites/Sprite.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/scene/Director.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

BlendFunc blendFuncFor(BlendMode mode) {
    return mode == BlendMode::Additive ? BlendFunc::kAdditive : BlendFunc::kPremultiplied;
}

float currentContentScale() {
    // Without a Director the scale is 1, so a picture pixel counts as one point.
    return Director::hasInstance() ? Director::getInstance()->getContentScaleFactor() : 1.0f;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

RefPtr<Sprite> Sprite::create() {
    return createInitialized<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& filename) {
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(filename);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    RefPtr<Sprite> sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    RefPtr<Sprite> sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

void Sprite::setTexture(Texture* texture) {
    // The texture is wrapped in a frame, so drawing and sizing have just one kind of source to
    // deal with.
    setSpriteFrame(SpriteFrame::create(texture));
}

void Sprite::setTexture(const std::string& filename) {
    GlTexture* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) {
        log::error("Sprite: no picture %s", filename.c_str());
        return;
    }
    setTexture(texture);
}

Texture* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    // A size set by hand is lost here, so a stretch has to be applied after the frame. A null
    // frame gives an empty size.
    setContentSize(frame ? frame->getOriginalSize(currentContentScale()) : Size{});
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    // An unknown name leaves the current frame and size untouched.
    if (frame == nullptr) {
        log::error("Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!frame_) {
        return;
    }
    const float scale = currentContentScale();
    // Points of the trimmed picture inside the node's box (the original).
    Rect rect = frame_->getTrimmedRect(scale);
    const Size size = getContentSize();
    const Size original = frame_->getOriginalSize(scale);
    // A content size changed by hand stretches the picture.
    if (original.width > 0 && original.height > 0 && !(size == original)) {
        // Offset and size scale together, so the trimmed margins stretch too: with an original
        // width of 100 and a content width of 200, a trimmed part at x 10, 50 wide, moves to x 20
        // and becomes 100 wide.
        const float sx = size.width / original.width;
        const float sy = size.height / original.height;
        rect = {rect.origin.x * sx, rect.origin.y * sy, rect.size.width * sx,
                rect.size.height * sy};
    }
    QuadUv uv = frame_->uvForAll();
    if (flippedX_) {
        std::swap(uv.bottomLeft, uv.bottomRight);
        std::swap(uv.topLeft, uv.topRight);
        // Swapping the corners mirrors the pixels; the rectangle must be mirrored in the box as
        // well because trimmed margins can differ. In a box 100 wide, a part from 10 to 70 moves
        // to start at 30. This uses the stretched rectangle, so it has to follow the scaling
        // above.
        rect.origin.x = size.width - rect.getMaxX();
    }
    if (flippedY_) {
        std::swap(uv.bottomLeft, uv.topLeft);
        std::swap(uv.bottomRight, uv.topRight);
        rect.origin.y = size.height - rect.getMaxY();
    }
    QuadStyle style;
    style.texture = frame_->getTexture();
    style.program = getProgramState();
    style.blend = blend_;
    style.color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    drawQuad(renderer, transform, rect, uv, style);
}

}  // namespace platform
