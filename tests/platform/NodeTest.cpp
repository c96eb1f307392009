/*
 * Exercises scene-graph nodes: coordinate conversion, child order, ownership, colour cascade, the
 * enter and exit hooks, components and pausing. Most tests build a small parent and child tree and
 * attach it to the fixture's scene_, which is running, so that attaching makes the nodes enter and
 * detaching makes them exit. Hooks write to a shared journal of strings, and comparing the whole
 * journal checks both which hooks ran and in what order. Callbacks advance only when a test calls
 * tick.
 */
#include <gtest/gtest.h>

#include "PlatformTest.h"
#include "platform/scene/Component.h"

using namespace platform;

namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

using NodeTest = PlatformTest;

// One parent and child placement. Rotations are in degrees, and anchors are fractions of the
// node's size, so {0.5, 0.5} on the 80 by 40 parent means the point (40, 20).
struct TransformCase {
    Vec2 parentPos;
    float parentRotation;
    Vec2 parentScale;
    Vec2 parentAnchor;
    Vec2 childPos;
    float childRotation;
    Vec2 childScale;
    Vec2 childAnchor;
};

TEST_F(NodeTest, WorldAndNodeSpaceRoundTrip) {
    // From the plain case to the mixed ones: rotation alone, uneven scale with rotations on both
    // levels, and a mirrored child (x scale -1). No scale is zero, since such a transform has no
    // inverse to convert back with.
    const TransformCase cases[] = {
        {{0, 0}, 0, {1, 1}, {0, 0}, {10, 20}, 0, {1, 1}, {0, 0}},
        {{100, 50}, 90, {1, 1}, {0.5f, 0.5f}, {10, 0}, 0, {1, 1}, {0, 0}},
        {{100, 50}, 30, {2, 0.5f}, {0.5f, 0}, {-5, 7}, -45, {1.5f, 1.5f}, {1, 1}},
        {{-20, 300}, 200, {0.7f, 0.7f}, {0.25f, 0.75f}, {40, 40}, 10, {-1, 1}, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        auto parent = Node::create();
        parent->setContentSize({80, 40});
        parent->setPosition(c.parentPos);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentScale.x, c.parentScale.y);
        parent->setAnchorPoint(c.parentAnchor);
        auto child = Node::create();
        child->setContentSize({30, 20});
        child->setPosition(c.childPos);
        child->setRotation(c.childRotation);
        child->setScale(c.childScale.x, c.childScale.y);
        child->setAnchorPoint(c.childAnchor);
        parent->addChild(child);
        scene_->addChild(parent);

        // The origin, a point outside the child, and its far corner. A round trip alone would
        // still pass if both directions shared the same mistake, so the anchor check that follows
        // pins the result to a known position.
        for (Vec2 p : {Vec2{0, 0}, Vec2{3, -4}, Vec2{30, 20}}) {
            expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
            expectNear(child->convertToNodeSpaceAR(child->convertToWorldSpaceAR(p)), p);
        }
        // The anchor point sits at the position in the parent's space.
        expectNear(
            parent->convertToNodeSpace(child->convertToWorldSpace(child->getAnchorPointInPoints())),
            c.childPos);
        const Affine roundTrip =
            child->getNodeToWorldTransform() * child->getWorldToNodeTransform();
        expectNear(roundTrip.apply(Vec2{12, 34}), {12, 34});
        // Leaves the scene without this pair before the next case adds its own.
        parent->removeFromParent();
    }
}

TEST_F(NodeTest, RotationIsClockwiseAndScaleAppliesAboutTheAnchor) {
    auto node = Node::create();
    node->setContentSize({10, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    node->setRotation(90);
    scene_->addChild(node);
    // The node's right edge midpoint turns to below the centre.
    expectNear(node->convertToWorldSpace({10, 5}), {100, 95});
    // Without rotation the same point lies (5, 0) from the anchor. Scale 2 makes that (10, 0),
    // which added to the position gives (110, 100).
    node->setRotation(0);
    node->setScale(2);
    expectNear(node->convertToWorldSpace({10, 5}), {110, 100});
    // The 10 by 10 node doubles to 20 by 20 around its centre at (100, 100), so the box starts at
    // 90 on both axes.
    EXPECT_EQ(node->getBoundingBox(), (Rect{90, 90, 20, 20}));
}

TEST_F(NodeTest, NormalisedPositionFollowsParentSize) {
    auto parent = Node::create();
    parent->setContentSize({200, 100});
    auto child = Node::create();
    parent->addChild(child);
    // The position is a fraction of the parent's size: 0.5 * 200 = 100 and 0.25 * 100 = 25. The
    // fraction is what is kept, so after the resize to 400 by 400 it gives 200 and 100.
    child->setNormalizedPosition({0.5f, 0.25f});
    expectNear(child->getPosition(), {100, 25});
    parent->setContentSize({400, 400});
    expectNear(child->getPosition(), {200, 100});
    // An absolute position ends the normalised mode. The fraction read back is then worked out
    // from the parent's current size.
    child->setPosition(5, 5);
    EXPECT_FALSE(child->isUsingNormalizedPosition());
    expectNear(child->getNormalizedPosition(), {5.0f / 400, 5.0f / 400});
}

TEST_F(NodeTest, ChildrenOrderByZThenArrival) {
    auto parent = Node::create();
    auto add = [&](const char* name, int z) {
        auto n = Node::create();
        parent->addChild(n, z, name);
        return n;
    };
    // Only this node is kept in a variable, because its order is changed later; the others live on
    // through the parent's reference.
    auto a = add("a", 0);
    add("b", -1);
    add("c", 0);
    add("d", 2);
    add("e", -1);
    auto names = [&] {
        std::string s;
        for (const auto& c : parent->getChildren()) {
            s += c->getName();
        }
        return s;
    };
    // Z -1 holds b then e, z 0 holds a then c, and z 2 holds d. Peers stay in the order they were
    // added.
    EXPECT_EQ(names(), "beacd");
    a->setLocalZOrder(0);  // re-setting moves it behind its z-order peers
    EXPECT_EQ(names(),
              "beca"
              "d");
    parent->getChildByName("d")->setLocalZOrder(-5);
    EXPECT_EQ(names(), "dbeca");
}

TEST_F(NodeTest, ProtectedChildrenInterleaveInDrawOrder) {
    auto parent = Node::create();
    auto child = Node::create();
    child->setName("child");
    auto inner = Node::create();
    inner->setName("inner");
    parent->addChild(child, 0);
    // A protected child is drawn among the ordinary ones by its z-order, but it is left out of
    // getChildrenCount and survives removeAllChildren.
    parent->addProtectedChild(inner, -1);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    std::string order;
    parent->forEachChildInDrawOrder([&](Node* n) { order += n->getName() + " "; });
    EXPECT_EQ(order, "inner child ");
    parent->removeAllChildren();
    EXPECT_EQ(parent->getProtectedChildren().size(), 1u);
}

TEST_F(NodeTest, AddingAParentedNodeIsRefused) {
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    a->addChild(child);
    // The second parent must leave the tree as it was: the child stays with the first, and the
    // refused parent gains nothing.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ParentHoldsAReference) {
    auto child = Node::create();
    // The one reference is the test's own smart pointer. The parent adds a second and gives it up
    // on removal, so the node outlives its time in the scene.
    EXPECT_EQ(child->getReferenceCount(), 1);
    scene_->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2);
    child->removeFromParent();
    EXPECT_EQ(child->getReferenceCount(), 1);
}

TEST_F(NodeTest, ColourAndOpacityCascadeOnlyWhenEnabled) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    // Cascading is still off here, so the child goes on showing its own full opacity and white.
    parent->setOpacity(128);
    parent->setColor({200, 100, 50});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::kWhite);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{200, 100, 50}));
    // The child does not cascade, so the grandchild keeps its own values.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    child->setCascadeOpacityEnabled(true);
    // Displayed opacity is the product of the node's own and its parent's displayed value: 128 *
    // 128 / 255 is about 64. The node's own value still reads 128, and the fully opaque grandchild
    // shows 64 as well.
    child->setOpacity(128);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    // A node that joins later has to take on the parent's displayed value at once, with no further
    // setter call.
    auto late = Node::create();
    child->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, EnterAndExitReachTheSubtreeAndRemovalCleansUp) {
    std::vector<std::string> journal;
    auto parent = JournalNode::make("p", journal);
    auto child = JournalNode::make("c", journal);
    parent->addChild(child);
    // The parent is not in a running scene yet, so adding a child to it fires no hook.
    EXPECT_TRUE(journal.empty());
    scene_->addChild(parent);
    // Children come before their parent in each phase, and the whole subtree finishes one phase
    // before the next begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"c enter", "p enter", "c entered", "p entered"}));
    EXPECT_TRUE(child->isRunning());
    EXPECT_FALSE(child->isPaused());

    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"c exiting", "p exiting", "c exit", "p exit",
                                                 "c cleanup", "p cleanup"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_TRUE(child->isPaused());

    journal.clear();
    scene_->addChild(parent);
    journal.clear();
    // Without cleanup the sequence ends at the exit phase. The journal was cleared after the node
    // went back in, so its last entry can only come from this removal.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal.back(), "p exit");
}

// Writes each hook call to a journal owned by the test. The journal is held by reference, so it
// has to be declared before the node that keeps the component and outlive it.
class RecordingComponent : public Component {
public:
    RecordingComponent(std::string name, std::vector<std::string>& journal)
        : Component(std::move(name)), journal_(journal) {}
    void onAdd() override { journal_.push_back(getName() + " add"); }
    void onRemove() override { journal_.push_back(getName() + " remove"); }
    void onEnter() override { journal_.push_back(getName() + " enter"); }
    void onExit() override { journal_.push_back(getName() + " exit"); }

private:
    std::vector<std::string>& journal_;
};

TEST_F(NodeTest, ComponentsByNameWithHooks) {
    std::vector<std::string> journal;
    auto node = Node::create();
    EXPECT_TRUE(node->addComponent(makeRef<RecordingComponent>("back", journal)));
    // The name is taken, so the second component is refused. It gets no hook either: the journal
    // below holds a single add and a single remove.
    EXPECT_FALSE(node->addComponent(makeRef<RecordingComponent>("back", journal)));
    ASSERT_NE(node->getComponent("back"), nullptr);
    EXPECT_EQ(node->getComponent("back")->getOwner(), node.get());
    scene_->addChild(node);
    node->removeFromParent();
    EXPECT_TRUE(node->removeComponent("back"));
    EXPECT_FALSE(node->removeComponent("back"));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"back add", "back enter", "back exit", "back remove"}));

    journal.clear();
    {
        // The node dies at the end of this block while still holding its component. That must fire
        // the remove hook, but no exit, because the node never entered a scene.
        auto doomed = Node::create();
        doomed->addComponent(makeRef<RecordingComponent>("x", journal));
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"x add", "x remove"}));
}

TEST_F(NodeTest, PausingStopsUpdatesAndCallbacksOfThatNodeOnly) {
    struct Counting : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    RefPtr<Counting> parent(new Counting());
    RefPtr<Counting> child(new Counting());
    parent->addChild(child);
    scene_->addChild(parent);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    int ticks = 0;
    // An interval of 0 means every frame, so this callback should count in step with the parent's
    // own update.
    parent->schedule([&](float) { ++ticks; }, 0, "tick");
    tick(0.1f);
    parent->pause();
    tick(0.1f);
    // Of the two frames the parent saw only the first, while its child saw both: pausing does not
    // spread down the tree.
    EXPECT_EQ(parent->updates, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(child->updates, 2);
    parent->resume();
    tick(0.1f);
    // Three frames have passed and the parent counts two, so the frame missed while paused is not
    // made up.
    EXPECT_EQ(parent->updates, 2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, NodeOffStageIsPausedUntilItEnters) {
    auto node = Node::create();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    tick(0.1f);
    EXPECT_EQ(ticks, 0);
    scene_->addChild(node);
    tick(0.1f);
    EXPECT_EQ(ticks, 1);
    node->removeFromParent();  // cleanup drops the callback
    // Entering again does not bring the dropped callback back, so the count stays at 1.
    scene_->addChild(node);
    tick(0.1f);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
