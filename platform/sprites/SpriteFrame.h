#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/render/Texture.h"
#include "platform/sprites/Quad.h"

namespace platform {

// One picture inside a texture, in the texture's pixels (y down, as in the
// sheet description, docs/sprite-sheet-format.md): the trimmed picture's
// upright size, whether it is stored turned 90 degrees clockwise, where it lies
// inside the untrimmed original, and the original's size.
class SpriteFrame : public Ref {
public:
    struct Layout {
        int x = 0, y = 0;           // top-left of the stored pixels in the texture
        int width = 0, height = 0;  // trimmed picture, upright
        bool rotated = false;
        int trimX = 0, trimY = 0;  // trimmed picture's top-left inside the original
        int sourceWidth = 0, sourceHeight = 0;
    };

    static RefPtr<SpriteFrame> create(Texture* texture, const Layout& layout);
    // The whole texture as one untrimmed frame.
    static RefPtr<SpriteFrame> create(Texture* texture);

    Texture* getTexture() const { return texture_; }
    const Layout& getLayout() const { return layout_; }
    bool isRotated() const { return layout_.rotated; }

    // Sizes in points at a content scale factor.
    Size getOriginalSize(float contentScale) const;
    // Where the trimmed picture lies inside the original, in points, origin
    // lower-left.
    Rect getTrimmedRect(float contentScale) const;

    // Texture coordinates of a part of the trimmed picture, given in the
    // picture's own pixels from its lower-left corner (upright).
    QuadUv uvFor(const Rect& pictureRect) const;
    QuadUv uvForAll() const;

private:
    SpriteFrame(Texture* texture, const Layout& layout) : texture_(texture), layout_(layout) {}

    RefPtr<Texture> texture_;
    Layout layout_;
};

}  // namespace platform
