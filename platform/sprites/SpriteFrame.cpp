/*
 * Turns a frame's pixel layout into sizes and places in points and into texture coordinates. The
 * layout counts y downwards from the top, while the rectangles given and returned here count it
 * upwards from the lower-left corner, so heights are flipped on the way. Each frame holds a
 * reference to its texture.
 */
#include "platform/sprites/SpriteFrame.h"

#include "platform/gl/GlTexture.h"

namespace platform {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, const Layout& layout) {
    if (texture == nullptr) {
        return nullptr;
    }
    return RefPtr<SpriteFrame>(new SpriteFrame(texture, layout));
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    Layout layout;
    layout.width = layout.sourceWidth = texture->getPixelsWide();
    layout.height = layout.sourceHeight = texture->getPixelsHigh();
    return create(texture, layout);
}

Size SpriteFrame::getOriginalSize(float contentScale) const {
    return {layout_.sourceWidth / contentScale, layout_.sourceHeight / contentScale};
}

Rect SpriteFrame::getTrimmedRect(float contentScale) const {
    // The gap below the picture is what the top trim and the height leave: with a source height of
    // 100, trimY 10 and height 60 it is 30 pixels, or 15 points at scale 2.
    const float bottom = static_cast<float>(layout_.sourceHeight - layout_.trimY - layout_.height);
    return {layout_.trimX / contentScale, bottom / contentScale, layout_.width / contentScale,
            layout_.height / contentScale};
}

QuadUv SpriteFrame::uvFor(const Rect& pictureRect) const {
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    const auto* gl = dynamic_cast<const GlTexture*>(texture_.get());
    const bool flipped = gl != nullptr && gl->isFlippedY();
    // A point of the upright picture, measured from its top-left corner.
    auto uv = [&](float px, float fromTop) {
        // A turned picture has its left edge along the top of the stored area. With x 10, y 20,
        // width 30 and height 40, the upright top-left corner is read at (50, 20) and the
        // bottom-left one at (10, 20).
        Vec2 t = layout_.rotated ? Vec2{layout_.x + layout_.height - fromTop, layout_.y + px}
                                 : Vec2{layout_.x + px, layout_.y + fromTop};
        t = {t.x / w, t.y / h};
        if (flipped) {
            t.y = 1 - t.y;
        }
        return t;
    };
    const float ph = static_cast<float>(layout_.height);
    const float left = pictureRect.getMinX();
    const float right = pictureRect.getMaxX();
    const float top = ph - pictureRect.getMaxY();
    const float bottom = ph - pictureRect.getMinY();
    return {uv(left, bottom), uv(right, bottom), uv(left, top), uv(right, top)};
}

QuadUv SpriteFrame::uvForAll() const {
    return uvFor({0, 0, static_cast<float>(layout_.width), static_cast<float>(layout_.height)});
}

}  // namespace platform
