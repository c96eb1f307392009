#pragma once

#include "platform/ui/Widget.h"

namespace platform {

// A widget container with an optional solid background over its box and
// optional clipping of its content to that box.
class Layout : public Widget {
public:
    enum class BackGroundColorType { None, Solid };

    static RefPtr<Layout> create();
    Layout() = default;

    void setBackGroundColorType(BackGroundColorType type) { backgroundType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backgroundType_; }
    void setBackGroundColor(Color3B color) { backgroundColor_ = color; }
    Color3B getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { backgroundOpacity_ = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

    void visit(Renderer& renderer, const Affine& parentTransform) override;
    void draw(Renderer& renderer, const Affine& transform) override;

protected:
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    // A solid rectangle over the box in world space (premultiplied colour).
    static void drawBox(Renderer& renderer, const Affine& transform, Size size, Color4B color);

private:
    BackGroundColorType backgroundType_ = BackGroundColorType::None;
    Color3B backgroundColor_ = Color3B::kWhite;
    std::uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

}  // namespace platform
