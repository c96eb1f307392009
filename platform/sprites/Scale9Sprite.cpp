/*
 * Draws a picture over a node's box, either as one stretched quad or as a three by three grid
 * whose corners keep their size. Setting a frame also sizes the node until a content size is given
 * explicitly; from then on the box is independent of the picture. File and frame names are
 * resolved through the caches and end in the same frame setter. Drawing works in two spaces,
 * picture pixels for the source and node points for the destination, joined by the content scale.
 */
#include "platform/sprites/Scale9Sprite.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

bool Scale9Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

RefPtr<Scale9Sprite> Scale9Sprite::create() {
    return createInitialized<Scale9Sprite>();
}

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& filename) {
    RefPtr<Scale9Sprite> sprite = create();
    sprite->setTexture(filename);
    return sprite;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Scale9Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    RefPtr<Scale9Sprite> sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (!sizeSet_) {
        // Calls the base version because the override would set sizeSet_, and later frames would
        // then no longer resize the node.
        Node::setContentSize(getOriginalSize());
    }
}

bool Scale9Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        log::error("Scale9Sprite: no sprite frame named %s", name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setTexture(const std::string& filename) {
    GlTexture* texture = TextureCache::getInstance()->addImage(filename);
    // A failed load returns before the frame is touched, so a picture set earlier stays.
    if (texture == nullptr) {
        log::error("Scale9Sprite: no picture %s", filename.c_str());
        return;
    }
    setSpriteFrame(SpriteFrame::create(texture));
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getOriginalSize(currentContentScale()) : Size{};
}

// Turns the centre rectangle into distances from the four edges. In a 40x30 picture, a centre at
// (10, 5) of size 20x15 gives left 10, right 10, top 5 and bottom 10. The frame has to be set
// first, since right and bottom are taken from the current picture's size.
void Scale9Sprite::setCapInsets(const Rect& centre) {
    const Size size = getOriginalSize();
    setInsets({centre.getMinX(), size.width - centre.getMaxX(), centre.getMinY(),
               size.height - centre.getMaxY()});
}

Scale9Sprite::Insets Scale9Sprite::getInsets() const {
    if (hasInsets_) {
        return insets_;
    }
    // The thirds are worked out on every call, so they follow a change of frame, while insets set
    // explicitly stay as they are.
    const Size size = getOriginalSize();
    return {size.width / 3, size.width / 3, size.height / 3, size.height / 3};
}

void Scale9Sprite::setContentSize(Size size) {
    sizeSet_ = true;
    Node::setContentSize(size);
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!frame_) {
        return;
    }
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    QuadStyle style;
    style.texture = frame_->getTexture();
    style.program = getProgramState();
    style.blend = blend_;
    style.color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());

    const float scale = currentContentScale();
    if (mode_ == RenderMode::Simple) {
        const Size original = getOriginalSize();
        Rect rect = frame_->getTrimmedRect(scale);
        // A picture without width or height keeps factor 1 instead of dividing by zero.
        const float sx = original.width > 0 ? size.width / original.width : 1;
        const float sy = original.height > 0 ? size.height / original.height : 1;
        rect = {rect.origin.x * sx, rect.origin.y * sy, rect.size.width * sx,
                rect.size.height * sy};
        drawQuad(renderer, transform, rect, frame_->uvForAll(), style);
        return;
    }

    // Slice lines in the trimmed picture's pixels and in the node's points.
    const auto& layout = frame_->getLayout();
    const float pw = static_cast<float>(layout.width);
    const float ph = static_cast<float>(layout.height);
    const Insets insets = getInsets();
    auto clampPx = [](float v, float max) { return std::clamp(v, 0.0f, max); };
    // Insets count from the untrimmed picture's edge, so the trimmed margin is taken off after
    // converting to pixels. An inset of 10 points at scale 2 is 20 pixels; with trimX 6, 14
    // remain. An inset that lies wholly inside the margin clamps to 0.
    float left = clampPx(insets.left * scale - layout.trimX, pw);
    // Limited to what left leaves over, which keeps the slice lines in ascending order and the
    // upper bound of the clamp at 0 or more.
    float right = clampPx(insets.right * scale - (layout.sourceWidth - layout.trimX - layout.width),
                          pw - left);
    float top = clampPx(insets.top * scale - layout.trimY, ph);
    float bottom = clampPx(
        insets.bottom * scale - (layout.sourceHeight - layout.trimY - layout.height), ph - top);
    const float srcX[4] = {0, left, pw - right, pw};
    // Row 0 is the bottom row here and in dstY, so one index picks matching source and destination
    // cells.
    const float srcY[4] = {0, bottom, ph - top, ph};

    float dl = left / scale, dr = right / scale, db = bottom / scale, dt = top / scale;
    // Both corners shrink by one factor when they do not fit: 20 and 30 points in a box 40 wide
    // get k = 0.8 and become 16 and 24, leaving nothing for the middle column.
    if (dl + dr > size.width) {
        const float k = size.width / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (db + dt > size.height) {
        const float k = size.height / (db + dt);
        db *= k;
        dt *= k;
    }
    const float dstX[4] = {0, dl, size.width - dr, size.width};
    const float dstY[4] = {0, db, size.height - dt, size.height};

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col],
                           dstY[row + 1] - dstY[row]};
            const Rect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col],
                           srcY[row + 1] - srcY[row]};
            // Zero insets or shrunken corners leave cells without area, which would draw nothing.
            if (dst.size.width <= 0 || dst.size.height <= 0 || src.size.width <= 0 ||
                src.size.height <= 0) {
                continue;
            }
            drawQuad(renderer, transform, dst, frame_->uvFor(src), style);
        }
    }
}

}  // namespace platform
