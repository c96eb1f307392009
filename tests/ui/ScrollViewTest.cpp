/*
 * Covers scrolling by drag and by call, bouncing, clicks on the content and clipping. The fixture
 * puts a 100 x 200 view at (100, 50) over a 100 x 600 container, so the container's y runs from
 * 200 - 600 = -400 at the top of the content to 0 at its bottom. A child's world y is 50 +
 * container y + its own y. Drags move the container directly, while timed movement needs the main
 * loop to be stepped.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/render/NullRenderer.h"

using namespace platform;

namespace {

class ScrollViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view_ = ScrollView::create();
        view_->setAnchorPoint({0, 0});
        view_->setPosition(100, 50);
        view_->setContentSize({100, 200});
        view_->setInnerContainerSize({100, 600});
        scene_->addChild(view_);
    }
    RefPtr<ScrollView> view_;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndChildrenGoInside) {
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, -400}));
    auto child = Widget::create();
    // Adding, removing and counting children on the view act on its inner container, so the
    // child's parent is the container and not the view.
    view_->addChild(child);
    EXPECT_EQ(child->getParent(), view_->getInnerContainer());
    EXPECT_EQ(view_->getChildrenCount(), 1u);
    view_->removeChild(child);
    EXPECT_EQ(view_->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, DraggingMovesTheContainerWithinItsBounds) {
    drag({150, 100}, {150, 180});
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, -320}));
    drag({150, 100}, {150, 100 + 1000});
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, 0}));
    // The finger also goes 40 to the right, but x stays 0; only the 40 downwards are applied.
    drag({150, 100}, {190, 60});  // vertical only
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, -40}));
}

TEST_F(ScrollViewTest, BounceOvershootsAndSlidesBack) {
    view_->setBounceEnabled(true);
    // The container is already at its limit of -400, so the 40 points of the drag count as 20. The
    // half second of frames that follows lets it slide back.
    drag({150, 100}, {150, 60});  // down past the top edge: half speed
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, -420}));
    for (int i = 0; i < 30; ++i) {
        director_->mainLoop(1.0f / 60);
    }
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, -400}));
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsAndDoesNotClick) {
    int clicks = 0;
    // In world space the button covers y 50 - 400 + 450 = 100 to 140, so the tap at 120 hits its
    // middle.
    auto button = box(10, 450, 80, 40);  // inside the visible top part
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view_->addChild(button);
    tap({150, 120});
    EXPECT_EQ(clicks, 1);
    // Moving 50 points turns the press into a scroll and drops the click. The button ends up at y
    // 150 to 190, which is why the next touch starts at 160.
    drag({150, 120}, {150, 170});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, -350}));
    // A small wobble stays a click.
    touch(TouchPhase::Began, {150, 160});
    touch(TouchPhase::Moved, {152, 163});
    touch(TouchPhase::Ended, {152, 163});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewIsNotHit) {
    int clicks = 0;
    auto button = box(10, 0, 80, 40);  // at the container's bottom: below the view now
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view_->addChild(button);
    tap({150, 10});  // where the button is in world space, outside the clip
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ScrollToTakesItsTimeAndReportsEdges) {
    std::vector<ScrollView::EventType> events;
    view_->addEventListener([&](Ref*, ScrollView::EventType e) {
        // Scrolling events are left out, so the log holds only the other reports, such as reaching
        // an edge.
        if (e != ScrollView::EventType::Scrolling) {
            events.push_back(e);
        }
    });
    view_->scrollToBottom(0.5f);
    director_->mainLoop(0.25f);
    const float halfway = view_->getInnerContainerPosition().y;
    EXPECT_GT(halfway, -400);
    EXPECT_LT(halfway, 0);
    director_->mainLoop(0.3f);
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, 0}));
    EXPECT_EQ(events, std::vector<ScrollView::EventType>{ScrollView::EventType::ScrollToBottom});
    // With a duration of 0 the jump needs no frame; 50 % of the 400-point range gives -200.
    view_->scrollToPercentVertical(50, 0);
    EXPECT_EQ(view_->getInnerContainerPosition(), (Vec2{0, -200}));
}

TEST_F(ScrollViewTest, DrawsItsContentInsideAClip) {
    NullRenderer renderer;
    director_->setRenderer(&renderer);
    director_->mainLoop(0.016f);
    const auto& calls = renderer.getCalls();
    const auto clip = std::find(calls.begin(), calls.end(), "clip");
    ASSERT_NE(clip, calls.end());
    EXPECT_NE(std::find(clip, calls.end(), "clip content"), calls.end());
    EXPECT_NE(std::find(clip, calls.end(), "clip end"), calls.end());
}

}  // namespace
