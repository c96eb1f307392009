/*
 * Renders widgets through the GL fixture and compares single pixels of the resulting frame.
 * Solid-coloured layouts serve as content, so a pixel's colour shows which box was drawn there and
 * whether blending or clipping changed it.
 */
#include <gtest/gtest.h>

#include "../platform-render/GlTestContext.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

using WidgetPixelsTest = GlTest;

RefPtr<Layout> solid(Color3B color, Rect box, std::uint8_t opacity = 255) {
    auto layout = Layout::create();
    layout->setAnchorPoint({0, 0});
    // The origin is the lower left corner only because the anchor was set to (0, 0) first.
    layout->setPosition(box.origin);
    layout->setContentSize(box.size);
    layout->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    layout->setBackGroundColor(color);
    layout->setBackGroundColorOpacity(opacity);
    return layout;
}

TEST_F(WidgetPixelsTest, SolidBackgroundFillsItsBoxWithItsOpacity) {
    scene_->addChild(solid({200, 40, 40}, {100, 100, 100, 50}));
    // Opacity 128 over the black background gives blue 255 * 128 / 255 = 128.
    scene_->addChild(solid({0, 0, 255}, {300, 100, 100, 50}, 128));
    const Image image = frame();
    EXPECT_TRUE(near(at(image, 150, 125), {200, 40, 40, 255}));
    EXPECT_TRUE(near(at(image, 90, 125), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(image, 350, 125), {0, 0, 128, 255}));
}

TEST_F(WidgetPixelsTest, ScrollViewShowsItsContentOnlyInsideItsBox) {
    auto view = ScrollView::create();
    view->setAnchorPoint({0, 0});
    view->setPosition(100, 50);
    view->setContentSize({100, 200});
    view->setInnerContainerSize({100, 600});
    // Wider and taller than the view: what sticks out must not show.
    view->addChild(solid({255, 0, 0}, {-50, 0, 200, 600}));
    scene_->addChild(view);
    scene_->addChild(solid({0, 255, 0}, {300, 50, 50, 50}));  // drawn after the clip ends

    const Image image = frame();
    // The content covers x 50..250 in the world and the view only 100..200. The points at x 75 and
    // 225, and the one at y 30 below the view's edge at 50, would all be red without the clip.
    EXPECT_TRUE(near(at(image, 150, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(image, 75, 150), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(image, 225, 150), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(image, 150, 30), {0, 0, 0, 255}));
    // Green here shows that the clip does not carry over to the next sibling.
    EXPECT_TRUE(near(at(image, 325, 75), {0, 255, 0, 255}));
}

}  // namespace
