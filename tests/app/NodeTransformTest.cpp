/*
 * Checks how a node's rotation, scale and position convert between its own parent, an ancestor and
 * the world, and how a node is placed at a given world transformation. The fixture nests a card in
 * a seat in a table, and puts a pile on a separate branch of the scene. Tests read the card's
 * world transformation, compare it with hand-worked numbers and with the platform's own
 * conversion, then apply it to a node under the pile, both at once and over time.
 */
#include "Utility/NodeTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTest.h"
#include "platform/base/Log.h"

using engine_rokka::core::Transformation;
using platform::Node;
using platform::RefPtr;

namespace {

// A table, a seat turned and scaled on it, and a card inside the seat.
class NodeTransformTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        table_ = Node::create();
        table_->setPosition(100, 50);
        table_->setScale(2);
        scene_->addChild(table_);
        seat_ = Node::create();
        seat_->setPosition(40, 30);
        seat_->setRotation(90);
        seat_->setScale(0.5f);
        table_->addChild(seat_);
        card_ = Node::create();
        card_->setContentSize({20, 30});
        card_->setAnchorPoint({0.5f, 0.5f});
        card_->setPosition(10, 0);
        card_->setRotation(15);
        card_->setScale(0.6f);
        seat_->addChild(card_);
        // The pile hangs from the scene beside the table, so it is not an ancestor of the card.
        pile_ = Node::create();
        scene_->addChild(pile_);
    }
    // Compares with tolerances because the values pass through several float multiplications and
    // turns; scale, being a small number, gets the tighter one.
    static void expectSame(const Transformation& a, const Transformation& b, const char* what) {
        EXPECT_NEAR(a.rotation, b.rotation, 1e-3) << what;
        EXPECT_NEAR(a.scale, b.scale, 1e-4) << what;
        EXPECT_NEAR(a.x, b.x, 1e-3) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    }

    RefPtr<Node> table_, seat_, card_, pile_;
};

TEST_F(NodeTransformTest, RotationsAddUpAndScalesMultiplyAlongTheChain) {
    EXPECT_FLOAT_EQ(rokka::convertToWorldRotation(card_, 5), 5 + 15 + 90);
    EXPECT_FLOAT_EQ(rokka::convertToWorldScale(card_, 2), 2 * 0.6f * 0.5f * 2);
    // The ancestor's own values are left out, since the result is in its space: the table's scale
    // of 2 does not count, which leaves 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(rokka::convertToAncestorRotation(card_, 0, table_), 15 + 90);
    EXPECT_FLOAT_EQ(rokka::convertToAncestorScale(card_, 1, table_), 0.6f * 0.5f);
    // With a node that is not on the chain, the sum runs to the top and equals the world rotation,
    // 15 + 90.
    EXPECT_FLOAT_EQ(rokka::convertToAncestorRotation(card_, 0, pile_), 105) << "not an ancestor";
    // The way back subtracts and divides: 100 - 90 = 10, and the seat's world scale is 0.5 * 2 =
    // 1, so 3 stays 3.
    EXPECT_FLOAT_EQ(rokka::convertToNodeRotation(seat_, 100), 10);
    EXPECT_FLOAT_EQ(rokka::convertToNodeScale(seat_, 3), 3);
}

TEST_F(NodeTransformTest, TheWorldTransformationIsWhereTheAnchorIsDrawn) {
    const Transformation world = rokka::getWorldTransformation(card_);
    // The card's anchor: (10, 0) in the seat, turned 90 degrees clockwise and
    // halved: (40, 25) in the table, which doubles it from (100, 50).
    expectSame(world, {105, 0.6f, 180, 100}, "card");
    // The platform's own conversion, measured from the anchor, confirms the position independently
    // of the numbers above.
    const platform::Vec2 drawn = card_->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(world.x, drawn.x, 1e-3);
    EXPECT_NEAR(world.y, drawn.y, 1e-3);
}

TEST_F(NodeTransformTest, ANodePutAtAWorldTransformationLandsThere) {
    auto flyer = Node::create();
    flyer->setContentSize({20, 30});
    flyer->setAnchorPoint({0.5f, 0.5f});
    // The pile is moved, turned and scaled so that the parent's transformation has to be undone.
    // To appear at scale 0.6 under a parent of 1.25, the flyer needs a scale of its own of 0.48.
    pile_->setPosition(-30, 20);
    pile_->setRotation(-40);
    pile_->setScale(1.25f);
    pile_->addChild(flyer);

    const Transformation target = rokka::getWorldTransformation(card_);
    rokka::transformNode(flyer, target, 0);
    expectSame(rokka::getWorldTransformation(flyer), target, "at once");

    // Moves the flyer away first, at scale 1, so the timed call has a distance to cover and a
    // scale to shrink to 0.6.
    rokka::transformNode(flyer, {0, 1, 0, 0}, 0);
    rokka::transformNode(flyer, target, 0.3f);
    // A tick of no time comes first, then two of 0.15 add up to the flight's 0.3 seconds.
    tick(0);
    tick(0.15f);
    const Transformation midway = rokka::getWorldTransformation(flyer);
    EXPECT_GT(midway.scale, 0.6f);
    EXPECT_LT(midway.scale, 1.0f);
    tick(0.15f);
    expectSame(rokka::getWorldTransformation(flyer), target, "after the flight");
    EXPECT_EQ(flyer->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTransformTest, ANodeWithoutParentIsALoggedAssertionAndStaysPut) {
    std::vector<std::string> errors;
    // The sink holds a reference to a local, so it is reset before the checks, where a failed
    // ASSERT would leave the function. Only errors are kept, which stops other log lines from
    // changing the count.
    platform::log::setSink([&errors](platform::log::Level level, std::string_view text) {
        if (level == platform::log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    auto loose = Node::create();
    loose->setPosition(3, 4);
    rokka::transformNode(loose, {10, 2, 50, 60}, 0);
    rokka::transformNode(nullptr, {10, 2, 50, 60}, 0.3f);
    platform::log::resetSink();
    EXPECT_EQ(loose->getPositionX(), 3);
    EXPECT_EQ(loose->getScale(), 1);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Classes/Utility/NodeTransform function:transformNode"),
              std::string::npos)
        << errors[0];
}

}  // namespace
