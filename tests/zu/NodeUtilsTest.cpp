/*
 * Checks the helpers that act on a node and what hangs below or above it: the recursive walk,
 * pausing and resuming, the merged bounding box and the visibility test. The tests build small
 * named trees, call a helper on the root or on a chosen node, and compare visits, positions, boxes
 * or flags. Trees that need running actions or real visibility hang under scene_; others stay
 * detached.
 */
#include "ZUNodeUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTest.h"
#include "platform/actions/Actions.h"

using platform::Node;
using platform::Rect;
using platform::RefPtr;

namespace {

class NodeUtilsTest : public PlatformTest {
protected:
    RefPtr<Node> named(const std::string& name, Node* parent) {
        auto node = Node::create();
        node->setName(name);
        // A null parent leaves the node detached. With a parent, the caller may drop the result,
        // since the tree keeps the child alive.
        if (parent) {
            parent->addChild(node);
        }
        return node;
    }
};

TEST_F(NodeUtilsTest, WalksChildrenBeforeTheirParentInChildOrder) {
    auto root = named("root", nullptr);
    named("X", root);
    auto y = named("Y", root);
    named("Z", y);

    std::vector<std::string> order;
    zu::doRecursively(root.get(), [&order](Node* n) { order.push_back(n->getName()); });
    // Z comes before Y because it is Y's child, and root comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"X", "Z", "Y", "root"}));

    // The member form reaches every node too.
    scene_->addChild(root);
    zu::doRecursively(root.get(), &Node::pause);
    zu::doRecursively(root.get(), [](Node* n) { EXPECT_TRUE(n->isPaused()) << n->getName(); });
}

TEST_F(NodeUtilsTest, AWalkSurvivesAFunctionThatDetachesNodes) {
    auto root = named("root", nullptr);
    for (const char* name : {"a", "b", "c"}) {
        named(name, root);
    }
    int visited = 0;
    zu::doRecursively(root.get(), [&](Node* n) {
        ++visited;
        // Nothing in the test holds a, b or c besides the tree, so the walk must cope with a child
        // list that shrinks and with children losing their parent's reference.
        if (n != root.get()) {
            n->removeFromParent();
        }
    });
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeUtilsTest, PauseAllStopsTheWholeSubtreeAndResumeAllRestartsIt) {
    auto root = named("root", scene_);
    auto child = named("child", root);
    auto grandchild = named("grandchild", child);
    for (Node* n : {root.get(), child.get(), grandchild.get()}) {
        n->runAction(platform::MoveBy::create(1, {10, 0}));
    }

    zu::pauseAll(root);
    advance(0.5f);
    for (Node* n : {root.get(), child.get(), grandchild.get()}) {
        EXPECT_TRUE(n->isPaused()) << n->getName();
        EXPECT_EQ(n->getPositionX(), 0) << n->getName();
    }

    zu::resumeAll(root);
    advance(1.0f);
    tick(0);
    // Positions are relative to the parent, so the grandchild also reads 10 and not 30.
    for (Node* n : {root.get(), child.get(), grandchild.get()}) {
        EXPECT_NEAR(n->getPositionX(), 10, 0.01f) << n->getName();
    }
}

TEST_F(NodeUtilsTest, CascadeContentSizeMergesChildrenToTheGivenDepth) {
    // root 100 x 50; a child at (80, 40) scaled 2 (20 x 20 becomes 40 x 40);
    // its own 10 x 10 child at (-50, -30) of the child sticks out below left.
    auto root = named("root", nullptr);
    root->setContentSize({100, 50});
    auto child = named("child", root);
    child->setContentSize({20, 20});
    child->setPosition(80, 40);
    child->setScale(2);
    auto grandchild = named("grandchild", child);
    grandchild->setContentSize({10, 10});
    grandchild->setPosition(-50, -30);

    struct Case {
        int depth;
        Rect expected;
    };
    // The child covers x 80 to 120 and y 40 to 80, so depth 1 gives 120 x 80. The grandchild
    // starts at 80 - 50 * 2 = -20 and 40 - 30 * 2 = -20, so depth 2 gives 140 x 100 from (-20,
    // -20). Depths -1 and 0 cover the root alone, and 9 goes past the leaves with no further
    // change.
    const Case cases[] = {
        {-1, {0, 0, 100, 50}},     {0, {0, 0, 100, 50}},      {1, {0, 0, 120, 80}},
        {2, {-20, -20, 140, 100}}, {9, {-20, -20, 140, 100}},
    };
    for (const Case& c : cases) {
        const Rect r = zu::getCascadeContentSize(root, c.depth);
        EXPECT_NEAR(r.getMinX(), c.expected.getMinX(), 1e-3) << c.depth;
        EXPECT_NEAR(r.getMinY(), c.expected.getMinY(), 1e-3) << c.depth;
        EXPECT_NEAR(r.getMaxX(), c.expected.getMaxX(), 1e-3) << c.depth;
        EXPECT_NEAR(r.getMaxY(), c.expected.getMaxY(), 1e-3) << c.depth;
    }
}

TEST_F(NodeUtilsTest, ActuallyVisibleNeedsARunningSceneAndEveryAncestorVisible) {
    auto grandparent = named("grandparent", scene_);
    auto parent = named("parent", grandparent);
    auto node = named("node", parent);
    auto offstage = named("offstage", nullptr);
    auto offstageChild = named("offstage child", offstage);

    EXPECT_FALSE(zu::isActuallyVisible(nullptr));
    EXPECT_TRUE(zu::isActuallyVisible(node));
    EXPECT_FALSE(zu::isActuallyVisible(offstage)) << "visible but not running";
    EXPECT_FALSE(zu::isActuallyVisible(offstageChild));

    grandparent->setVisible(false);
    EXPECT_FALSE(zu::isActuallyVisible(node)) << "hidden grandparent";
    // Shown again before the next step, so that one hidden node at a time explains a false result.
    grandparent->setVisible(true);
    node->setVisible(false);
    EXPECT_FALSE(zu::isActuallyVisible(node));
    node->setVisible(true);
    scene_->setVisible(false);
    EXPECT_FALSE(zu::isActuallyVisible(node)) << "hidden scene";
}

}  // namespace
