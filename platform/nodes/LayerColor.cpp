/*
 * Draws one untextured quad over the node's content box. The creation colour is split into node
 * colour and opacity, so draw() sees it through the displayed values. A given size replaces the
 * one init() took from the Director.
 */
#include "platform/nodes/LayerColor.h"

#include "platform/scene/Director.h"
#include "platform/sprites/Quad.h"

namespace platform {

// Without a Director the size is left alone, and draw() skips a box with no area.
bool LayerColor::init() {
    if (Director::hasInstance()) {
        setContentSize(Director::getInstance()->getVisibleSize());
    }
    return true;
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    RefPtr<LayerColor> layer = createInitialized<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

RefPtr<LayerColor> LayerColor::create(Color4B color, Size size) {
    RefPtr<LayerColor> layer = create(color);
    layer->setContentSize(size);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform) {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    QuadStyle style;
    style.program = getProgramState();
    style.blend = blend_;
    style.color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    drawQuad(renderer, transform, {0, 0, size.width, size.height}, QuadUv{}, style);
}

}  // namespace platform
