/*
 * Tests movement actions that work in fractions of the parent's size instead of points.
 * `RelativeMoveBy` adds an offset on top of whatever else moves the node, while `RelativeMoveTo`
 * ends at a fixed place. The fixture puts one node in a 200 x 100 parent, and time advances only
 * through `tick` and `advance`.
 */
#include "ZUAction.h"

#include <gtest/gtest.h>

#include "LogLines.h"
#include "PlatformTest.h"
#include "platform/actions/CompositeActions.h"

using platform::Vec2;

namespace {

class RelativeMoveTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        parent_ = platform::Node::create();
        parent_->setContentSize({200, 100});
        scene_->addChild(parent_);
        node_ = platform::Node::create();
        parent_->addChild(node_);
        // The start that the expected positions below are worked out from.
        node_->setNormalizedPosition({0.1f, 0.2f});
    }
    void expectAt(Vec2 expected, const char* when) {
        const Vec2 p = node_->getNormalizedPosition();
        EXPECT_NEAR(p.x, expected.x, 1e-4) << when;
        EXPECT_NEAR(p.y, expected.y, 1e-4) << when;
    }

    platform::RefPtr<platform::Node> parent_;
    platform::RefPtr<platform::Node> node_;
};

TEST_F(RelativeMoveTest, MoveByFollowsItsProgressAndTheParentsSize) {
    node_->runAction(zu::RelativeMoveBy::create(1, {0.5f, 0.4f}));
    tick(0);
    tick(0.5f);
    // Half of the offset is added: 0.1 + 0.25 = 0.35 and 0.2 + 0.2 = 0.4. In points, x is 0.35 of
    // 200, or 70, and becomes 140 once the parent is 400 wide.
    expectAt({0.35f, 0.4f}, "half way");
    EXPECT_NEAR(node_->getPositionX(), 70, 1e-2) << "in points of the parent";
    parent_->setContentSize({400, 100});
    EXPECT_NEAR(node_->getPositionX(), 140, 1e-2) << "a resized parent moves it along";
    tick(0.5f);
    expectAt({0.6f, 0.6f}, "at the end");
}

TEST_F(RelativeMoveTest, AChangeMadeBySomebodyElseDuringTheMoveIsKept) {
    node_->runAction(zu::RelativeMoveBy::create(1, {0.4f, 0}));
    tick(0);
    tick(0.5f);
    expectAt({0.3f, 0.2f}, "half way");
    node_->setNormalizedPosition({0.3f, 0.7f});  // somebody lifts it by 0.5
    tick(0.25f);
    expectAt({0.4f, 0.7f}, "three quarters, lifted");
    // A plain position in points counts too: 20 points right is 0.1 of 200.
    node_->setPosition(node_->getPosition() + Vec2{20, 0});
    tick(0.25f);
    // 0.4 from the move and 0.1 from the push, on top of 0.1. An action that wrote start plus
    // progress would end at (0.5, 0.2) and lose both changes.
    expectAt({0.6f, 0.7f}, "at the end");
}

TEST_F(RelativeMoveTest, TwoMovesAtOnceAddUp) {
    node_->runAction(zu::RelativeMoveBy::create(1, {0.2f, 0}));
    node_->runAction(zu::RelativeMoveBy::create(1, {0, 0.3f}));
    tick(0);
    advance(1);
    tick(0);
    // Each action contributes its own axis: 0.1 + 0.2 and 0.2 + 0.3. If they wrote absolute
    // positions, the later one would undo the other.
    expectAt({0.3f, 0.5f}, "both done");
}

TEST_F(RelativeMoveTest, MoveByReverseAndCloneComeBackAndRepeat) {
    auto move = zu::RelativeMoveBy::create(0.5f, {0.3f, -0.1f});
    auto back = move->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDuration(), 0.5f);
    auto there = move->clone();
    node_->runAction(platform::Sequence::create(move, back, there));
    tick(0);
    tick(0.5f);
    expectAt({0.4f, 0.1f}, "after the move");
    tick(0.5f);
    expectAt({0.1f, 0.2f}, "after its reverse");
    tick(0.5f);
    expectAt({0.4f, 0.1f}, "after the clone");
}

TEST_F(RelativeMoveTest, MoveToEndsThereFromWhereverItStarts) {
    auto move = zu::RelativeMoveTo::create(1, {0.9f, 0.8f});
    auto again = move->clone();
    node_->runAction(move);
    tick(0);
    tick(0.5f);
    // Midway between the start (0.1, 0.2) and the target (0.9, 0.8).
    expectAt({0.5f, 0.5f}, "half way");
    tick(0.5f);
    expectAt({0.9f, 0.8f}, "at the end");

    node_->setNormalizedPosition({0.5f, 0});
    node_->runAction(again);
    tick(0);
    advance(1);
    tick(0);
    // The clone keeps the target, not the distance: repeating the first run's offset of (0.8, 0.6)
    // from (0.5, 0) would end at (1.3, 0.6).
    expectAt({0.9f, 0.8f}, "the clone from elsewhere");
}

TEST_F(RelativeMoveTest, MoveToHasNoReverse) {
    LogLines log;
    // An absolute target has nothing to go back to, so the result is null and one error line is
    // logged.
    EXPECT_EQ(zu::RelativeMoveTo::create(1, {1, 1})->reverse(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("libraries/zu-library/src/Classes/ZUAction function:reverse"));
}

}  // namespace
