/*
 * Paints an optional solid colour over a widget's box and can confine what is drawn to that box.
 * visit sets up the clip and leaves the traversal to Widget::visit. The background and the clip
 * shape both go through drawBox, which turns a size and a transform into two triangles.
 */
#include "platform/ui/Layout.h"

#include <array>

#include "platform/render/Renderer.h"

namespace platform {

RefPtr<Layout> Layout::create() {
    return createInitialized<Layout>();
}

void Layout::drawBox(Renderer& renderer, const Affine& t, Size size, Color4B c) {
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    // The batch blends premultiplied colours, so each channel is scaled by alpha first: 200 at
    // alpha 128 becomes 200 * 128 / 255 = 100.
    const Color4B premultiplied(static_cast<std::uint8_t>(c.r * c.a / 255),
                                static_cast<std::uint8_t>(c.g * c.a / 255),
                                static_cast<std::uint8_t>(c.b * c.a / 255), c.a);
    const std::array<Vertex, 4> quad{
        Vertex{t.apply(Vec2{0, 0}), premultiplied, {}},
        Vertex{t.apply(Vec2{size.width, 0}), premultiplied, {}},
        Vertex{t.apply(Vec2{0, size.height}), premultiplied, {}},
        Vertex{t.apply(Vec2{size.width, size.height}), premultiplied, {}},
    };
    // The two triangles share the diagonal between corners 1 and 2.
    const std::array<std::uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(
        TriangleBatch{nullptr, nullptr, BlendFunc::kPremultiplied, quad, indices});
}

void Layout::draw(Renderer& renderer, const Affine& transform) {
    if (backgroundType_ != BackGroundColorType::Solid) {
        return;
    }
    // The displayed colour and opacity scale the background's own: opacity 128 under a displayed
    // 128 gives 64.
    const Color3B shown = getDisplayedColor();
    const Color4B color(
        static_cast<std::uint8_t>(backgroundColor_.r * shown.r / 255),
        static_cast<std::uint8_t>(backgroundColor_.g * shown.g / 255),
        static_cast<std::uint8_t>(backgroundColor_.b * shown.b / 255),
        static_cast<std::uint8_t>(backgroundOpacity_ * getDisplayedOpacity() / 255));
    drawBox(renderer, transform, getContentSize(), color);
}

void Layout::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!clipping_ || !isVisible()) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    // The clip shape needs this node's full transform, while Widget::visit below still takes the
    // parent's.
    const Affine world = parentTransform * getNodeToParentTransform();
    // The order matters: the box drawn here is the clip shape, and only what comes between
    // beginClippedContent and endClip is drawn as its content.
    renderer.beginClipShape(false, 1.0f);
    drawBox(renderer, world, getContentSize(), Color4B(255, 255, 255, 255));
    renderer.beginClippedContent();
    Widget::visit(renderer, parentTransform);
    renderer.endClip();
}

RefPtr<Widget> Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    if (const auto* layout = dynamic_cast<const Layout*>(model)) {
        backgroundType_ = layout->backgroundType_;
        backgroundColor_ = layout->backgroundColor_;
        backgroundOpacity_ = layout->backgroundOpacity_;
        clipping_ = layout->clipping_;
    }
}

}  // namespace platform
