#pragma once

#include <string>

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/sprites/SpriteFrame.h"

namespace platform {

// How a drawing node's pixels combine with what is below (premultiplied
// colours, see GlRenderer).
enum class BlendMode { Normal, Additive };
BlendFunc blendFuncFor(BlendMode mode);

// A textured quad: a whole texture or one frame of a sheet. Its content size
// is the frame's original (untrimmed) size in points; trimmed pixels are drawn
// at their place inside it. Colour and opacity tint the pixels.
class Sprite : public Node {
public:
    // An empty sprite draws nothing until it gets a texture or a frame.
    static RefPtr<Sprite> create();
    // Anchored at the centre.
    bool init() override;
    // A picture file through the texture cache; missing files give an empty
    // sprite (logged), never null.
    static RefPtr<Sprite> create(const std::string& filename);
    static RefPtr<Sprite> createWithTexture(Texture* texture);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; an unknown name gives an empty sprite
    // (logged).
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    void setTexture(Texture* texture);
    void setTexture(const std::string& filename);
    Texture* getTexture() const;
    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current frame (logged) when the name is unknown.
    bool setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void setBlendMode(BlendMode mode) { blend_ = blendFuncFor(mode); }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Affine& transform) override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::kPremultiplied;
};

// The Director's content scale factor (1 without a Director).
float currentContentScale();

}  // namespace platform
