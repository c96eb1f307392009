#pragma once

#include <string>

#include "platform/sprites/Sprite.h"

namespace platform {

// A picture stretched over the node's box. Sliced: the four corners keep
// their size, the edges stretch along one axis and the centre along both (when
// the box is smaller than the two corners together, the corners shrink in
// proportion). Simple: the whole picture stretches like a sprite.
//
// Insets are in points of the picture, measured from its edges; without them
// the picture is cut in thirds. Trimmed frames are sliced as their trimmed
// picture.
class Scale9Sprite : public Node {
public:
    enum class RenderMode { Simple, Sliced };
    struct Insets {
        float left = 0, right = 0, top = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };

    static RefPtr<Scale9Sprite> create();
    // Anchored at the centre.
    bool init() override;
    // Missing pictures or frames give an empty node (logged), never null.
    static RefPtr<Scale9Sprite> create(const std::string& filename);
    static RefPtr<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name);

    // Keeps the content size when it was set, else takes the picture's size.
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(const std::string& name);
    void setTexture(const std::string& filename);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    Size getOriginalSize() const;

    void setRenderMode(RenderMode mode) { mode_ = mode; }
    RenderMode getRenderMode() const { return mode_; }
    void setScale9Enabled(bool enabled) {
        setRenderMode(enabled ? RenderMode::Sliced : RenderMode::Simple);
    }
    bool isScale9Enabled() const { return mode_ == RenderMode::Sliced; }
    void setInsets(const Insets& insets) { insets_ = insets, hasInsets_ = true; }
    // The centre part as a rectangle of the picture (origin top-left, points).
    void setCapInsets(const Rect& centre);
    Insets getInsets() const;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void setContentSize(Size size) override;
    void draw(Renderer& renderer, const Affine& transform) override;

private:
    RefPtr<SpriteFrame> frame_;
    RenderMode mode_ = RenderMode::Sliced;
    Insets insets_;
    bool hasInsets_ = false;
    bool sizeSet_ = false;
    BlendFunc blend_ = BlendFunc::kPremultiplied;
};

}  // namespace platform
