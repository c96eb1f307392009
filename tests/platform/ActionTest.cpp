/*
 * Runs actions on nodes in a live scene, feeds time in by hand with tick or advance, and compares
 * the nodes' position, rotation, scale, opacity and colour with numbers worked out beforehand. Two
 * tables cover the action families and the easing curves; the tests after them cover composition,
 * decorations that rest, pausing, stopping and lifetime. An action begins to matter only once
 * runAction has hung it on a node and a tick has passed, so the tests go in that order: prepare,
 * run, tick, read. Callbacks write to locals of the test by reference, which is how order and call
 * counts are observed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PlatformTest.h"
#include "platform/actions/ActionManager.h"
#include "platform/actions/Actions.h"
#include "platform/events/EventDispatcher.h"

using namespace platform;

namespace {

// Gives each test a fresh node that is already in the scene. Being on stage matters, because the
// actions of a node outside the scene wait until it enters.
class ActionTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base must be set up first, since the lines below already use scene_.
        PlatformTest::SetUp();
        node_ = Node::create();
        scene_->addChild(node_);
    }
    RefPtr<Node> node_;
};

// Each family on a fresh node, read at 0 %, 25 %, 50 % and 100 % of one second.
TEST_F(ActionTest, EveryFamilyAtProgressPoints) {
    // One row is one number followed over time, so an action that changes two axes needs two rows.
    // The row builds its action through make, so no action is shared between rows.
    struct Case {
        const char* name;
        std::function<void(Node&)> prepare;
        std::function<RefPtr<Action>()> make;
        std::function<float(const Node&)> read;
        float expected[4];
    };
    auto x = [](const Node& n) { return n.getPosition().x; };
    auto y = [](const Node& n) { return n.getPosition().y; };
    // The angle is read raw, which shows the path taken. From 350 to 10 the shorter turn is +20,
    // so a quarter gives 350 + 5 = 355 and half gives 360, while the end reads the requested 10
    // and not 370.
    auto rot = [](const Node& n) { return n.getRotation(); };
    // ScaleTo heads for a value, ScaleBy multiplies the present one: from 2, ScaleBy 2 ends at 4,
    // so a quarter of the way reads 2 + 2 * 0.25 = 2.5.
    auto sx = [](const Node& n) { return n.getScaleX(); };
    auto sy = [](const Node& n) { return n.getScaleY(); };
    // Opacity comes in whole steps, so the fractions must be rounded and not cut: 255 * 0.25 =
    // 63.75 has to read 64. A result of 63 would miss by 1, more than the 0.51 allowed below.
    auto op = [](const Node& n) { return float(n.getOpacity()); };
    auto red = [](const Node& n) { return float(n.getColor().r); };
    auto none = [](Node&) {};
    const Case cases[] = {
        {"MoveTo",
         [](Node& n) { n.setPosition(100, 0); },
         [] {
             return MoveTo::create(1, {200, 40});
         },
         x,
         {100, 125, 150, 200}},
        {"MoveTo y",
         [](Node& n) { n.setPosition(100, 0); },
         [] {
             return MoveTo::create(1, {200, 40});
         },
         y,
         {0, 10, 20, 40}},
        {"MoveBy",
         [](Node& n) { n.setPosition(10, 0); },
         [] {
             // An offset from the start, not a goal: 10 - 40 * 0.25 = 0 after a quarter, and 10 -
             // 40 = -30 at the end.
             return MoveBy::create(1, {-40, 0});
         },
         x,
         {10, 0, -10, -30}},
        {"RotateTo short way",
         [](Node& n) { n.setRotation(350); },
         [] { return RotateTo::create(1, 10); },
         rot,
         {350, 355, 360, 10}},
        {"RotateBy", none, [] { return RotateBy::create(1, 360); }, rot, {0, 90, 180, 360}},
        {"ScaleTo", none, [] { return ScaleTo::create(1, 3, 0.5f); }, sx, {1, 1.5f, 2, 3}},
        {"ScaleTo y",
         none,
         [] { return ScaleTo::create(1, 3, 0.5f); },
         sy,
         {1, 0.875f, 0.75f, 0.5f}},
        {"ScaleBy",
         [](Node& n) { n.setScale(2); },
         [] { return ScaleBy::create(1, 2); },
         sx,
         {2, 2.5f, 3, 4}},
        {"FadeOut", none, [] { return FadeOut::create(1); }, op, {255, 191, 128, 0}},
        {"FadeIn",
         [](Node& n) { n.setOpacity(0); },
         [] { return FadeIn::create(1); },
         op,
         {0, 64, 128, 255}},
        {"FadeTo",
         [](Node& n) { n.setOpacity(100); },
         [] { return FadeTo::create(1, 200); },
         op,
         {100, 125, 150, 200}},
        {"TintTo",
         none,
         [] {
             // Red falls by 255 - 55 = 200 in all, so a quarter of the way it reads 255 - 50 =
             // 205.
             return TintTo::create(1, {55, 0, 0});
         },
         red,
         {255, 205, 155, 55}},
        {"TintBy",
         [](Node& n) {
             n.setColor({100, 100, 100});
         },
         [] { return TintBy::create(1, 100, 0, 0); },
         red,
         {100, 125, 150, 200}},
        {"BezierTo",
         none,
         [] {
             // Two control points, then the end point. With y at 0, 100, 100, 0 the cubic becomes
             // 300 * t * (1 - t), which is 56.25 at a quarter and 75 at half, so the curve never
             // touches its control points.
             return BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}});
         },
         y,
         {0, 56.25f, 75, 0}},
        {"BezierBy",
         [](Node& n) { n.setPosition(0, 10); },
         [] {
             // The same curve taken as offsets from the start, so each height is 10 more: 10 +
             // 56.25 = 66.25.
             return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}});
         },
         y,
         {10, 66.25f, 85, 10}},
        {"DelayTime",
         [](Node& n) { n.setPosition(7, 7); },
         [] { return DelayTime::create(1); },
         x,
         {7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        auto node = Node::create();
        scene_->addChild(node);
        // Must come before runAction, since the action starts out from the prepared values.
        c.prepare(*node);
        EXPECT_NEAR(c.read(*node), c.expected[0], 0.51f) << c.name;
        node->runAction(c.make());
        // The steps 0.25, 0.25 and 0.5 are exact in binary, so they add up to exactly one second
        // and the last one really finishes the action.
        tick(0.25f);
        EXPECT_NEAR(c.read(*node), c.expected[1], 0.51f) << c.name << " at 25%";
        tick(0.25f);
        EXPECT_NEAR(c.read(*node), c.expected[2], 0.51f) << c.name << " at 50%";
        tick(0.5f);
        EXPECT_NEAR(c.read(*node), c.expected[3], 0.51f) << c.name << " at 100%";
        // A finished action is dropped in the very tick that completes it, not one frame later.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        node->removeFromParent();
    }
}

TEST_F(ActionTest, EasingCurvesAtProgressPoints) {
    struct Case {
        EaseCurve curve;
        // Passed to ease for every curve, but varied only in the ElasticOut rows, where it sets
        // the length of one swing.
        float period;
        float t;
        float expected;
    };
    // The elastic rows shift the sine by a quarter period, 0.075 for 0.3. At t = 0.1 that leaves
    // 0.025 / 0.3 of a turn, or 30 degrees, so the value is 1 + 0.5 * 0.5 = 1.25. BackOut at half
    // is 1 + 0.25 * (1.70158 - 1.35079) = 1.0876975.
    const Case cases[] = {
        {EaseCurve::Linear, 0.3f, 0.3f, 0.3f},
        {EaseCurve::SineIn, 0.3f, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {EaseCurve::SineIn, 0.3f, 1.0f, 1.0f},
        {EaseCurve::SineOut, 0.3f, 0.5f, std::sin(3.14159265f / 4)},
        {EaseCurve::BackIn, 0.3f, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // dips below 0
        {EaseCurve::BackIn, 0.3f, 1.0f, 1.0f},
        {EaseCurve::BackOut, 0.3f, 0.5f, 1.0876975f},  // overshoots
        {EaseCurve::ElasticOut, 0.3f, 0.0f, 0.0f},
        {EaseCurve::ElasticOut, 0.3f, 1.0f, 1.0f},
        {EaseCurve::ElasticOut, 0.3f, 0.1f, 1.25f},
        {EaseCurve::ElasticOut, 0.3f, 0.5f,
         1 + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
        {EaseCurve::ElasticOut, 0.6f, 0.5f,
         1 + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.15f) * 2 * 3.14159265f / 0.6f)},
        {EaseCurve::QuadInOut, 0.3f, 0.25f, 0.125f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ease(c.curve, c.t, c.period), c.expected, 1e-4f)
            << static_cast<int>(c.curve) << " at " << c.t;
    }
}

TEST_F(ActionTest, EasedActionFollowsItsCurve) {
    node_->runAction(easeBackIn(MoveBy::create(1, {0, 20})));
    tick(0.5f);
    // The curve itself is checked in the table above; here only its use by the action is. BackIn
    // gives about -0.0877 at half, so the node sits near -1.75.
    EXPECT_NEAR(node_->getPositionY(), 20 * ease(EaseCurve::BackIn, 0.5f), 1e-3f);
    // Progress below 0 must reach the inner action unclamped, or the backward swing would be lost.
    EXPECT_LT(node_->getPositionY(), 0);
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionY(), 20, 1e-3f);
}

TEST_F(ActionTest, SequenceRunsInOrderIncludingInstantParts) {
    std::string log;
    // The timeline is a at 0, the move from 0 to 1, b at 1, the delay from 1 to 1.5, and c at 1.5.
    node_->runAction(
        Sequence::create(CallFunc::create([&] { log += "a"; }), MoveBy::create(1, {10, 0}),
                         CallFunc::create([&] { log += "b"; }), DelayTime::create(0.5f),
                         CallFunc::create([&] { log += "c"; })));
    tick(0.1f);
    EXPECT_EQ(log, "a");
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 6, 1e-3f);
    // Now 1.05 s in: the move ends and b fires within one tick, and the 0.05 s left over counts
    // towards the delay.
    tick(0.45f);
    EXPECT_EQ(log, "ab");
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3f);
    // At 1.55 s the delay is over only because that leftover was kept.
    tick(0.5f);
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, BigFrameStillRunsEveryPartOnce) {
    int calls = 0;
    // Builds a separate CallFunc on each call, all adding to the same counter.
    auto count = [&] { return CallFunc::create([&] { ++calls; }); };
    node_->runAction(Sequence::create(count(), DelayTime::create(0.1f), count(),
                                      DelayTime::create(0.1f), count()));
    // One step far beyond the 0.2 s total must still visit each of the three callbacks, including
    // those it jumps over.
    tick(5.0f);
    EXPECT_EQ(calls, 3);
    // A further tick shows that the finished sequence does not fire again.
    tick(1.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, EmptyAndSingleSequences) {
    // A sequence without parts is allowed, and it ends at the first tick instead of staying on the
    // node.
    node_->runAction(Sequence::create(std::vector<RefPtr<FiniteTimeAction>>{}));
    tick(0.01f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // With a single part the sequence has just that part's length, with no filler added.
    auto one = Sequence::create(MoveBy::create(1, {10, 0}));
    EXPECT_FLOAT_EQ(one->getDuration(), 1);
    node_->runAction(one);
    tick(1);
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3f);
}

TEST_F(ActionTest, SpawnRunsPartsTogetherForTheLongestDuration) {
    // The parts last 1, 0.5 and 0.8 + 0.2 = 1 second, and the longest sets the duration.
    auto spawn = Spawn::create(MoveTo::create(1, {100, 0}), RotateBy::create(0.5f, 90),
                               Sequence::create(DelayTime::create(0.8f), FadeOut::create(0.2f)));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node_->runAction(spawn);
    // At 0.5 s the rotation is already complete, while the fade still waits behind its delay.
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 50, 1e-3f);
    EXPECT_NEAR(node_->getRotation(), 90, 1e-3f);
    EXPECT_EQ(node_->getOpacity(), 255);
    // At 0.9 s the fade is half done, (0.9 - 0.8) / 0.2, so opacity is about 127.5. The shorter
    // rotation must hold its 90 degrees and not run on.
    tick(0.4f);
    EXPECT_NEAR(node_->getRotation(), 90, 1e-3f);
    EXPECT_NEAR(node_->getOpacity(), 128, 1);
    tick(0.1f);
    EXPECT_EQ(node_->getOpacity(), 0);
}

TEST_F(ActionTest, RepeatAndRepeatForever) {
    node_->runAction(Repeat::create(MoveBy::create(0.5f, {10, 0}), 3));
    // One and a half rounds of 0.5 s: 10 from the first and 5 from the second. Each round starts
    // from where the last one ended.
    tick(0.75f);
    EXPECT_NEAR(node_->getPositionX(), 15, 1e-3f);
    // 1.75 s is past the 1.5 s total, so the position stops at 3 * 10.
    tick(1.0f);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3f);
    tick(1.0f);
    EXPECT_NEAR(node_->getPositionX(), 30, 1e-3f);

    int calls = 0;
    auto forever = RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })));
    node_->runAction(forever);
    // 16 steps of 0.125 s make 2 s, which holds 8 rounds of 0.25 s. Both numbers are exact in
    // binary, so no round slips to a later frame.
    for (int i = 0; i < 16; ++i) {
        tick(0.125f);
    }
    EXPECT_EQ(calls, 8);
    EXPECT_FALSE(forever->isDone());
    // It never finishes by itself, so it has to be stopped; the count must then stay at 8.
    node_->stopAction(forever);
    tick(1);
    EXPECT_EQ(calls, 8);
}

// A decoration's target changes only on the shared ticks of its rate, so two
// started on different frames change on the same frames, and it keeps the
// cycle's own speed between them.
TEST_F(ActionTest, DecorationsStepTogetherAtTheirRate) {
    auto other = Node::create();
    scene_->addChild(other);
    node_->runAction(Decoration::create(RotateBy::create(6, 360), 20));
    tick(1.0f / 60);
    // Started one frame later on purpose, so that the two would step on different frames if each
    // kept its own clock.
    other->runAction(Decoration::create(RotateBy::create(6, 360), 20));
    int changes = 0;
    float was[2] = {node_->getRotation(), other->getRotation()};
    // 60 frames at 1/60 s against a rate of 20 means a change on every third frame, 20 in all.
    for (int frame = 0; frame < 60; ++frame) {
        tick(1.0f / 60);
        const bool first = node_->getRotation() != was[0];
        const bool second = other->getRotation() != was[1];
        EXPECT_EQ(first, second) << "frame " << frame;
        changes += first ? 1 : 0;
        was[0] = node_->getRotation();
        was[1] = other->getRotation();
    }
    EXPECT_EQ(changes, 20);
    // 61 frames in, within one tick's turn of the cycle's own speed.
    EXPECT_NEAR(node_->getRotation(), 61 * 360.0f / 6 / 60, 360.0f / 6 / 20 + 1e-3f);
}

// Left alone past the rest time, a decoration plays its cycle to the end
// and stays there; any touch or key (one nobody hears included) or a note
// from the host wakes it, and it rests again after the next quiet spell.
TEST_F(ActionTest, DecorationsRestWhileNobodyPlays) {
    director_->setDecorationRestSeconds(2.5f);
    node_->setScale(2);
    // The cycle lasts 1 s and returns to the scale it began with, 2, so a node at rest looks just
    // as it did before.
    auto pulse =
        Decoration::create(Sequence::create(ScaleTo::create(0.25f, 3), ScaleTo::create(0.5f, 1),
                                            ScaleTo::create(0.25f, 2)),
                           20);
    node_->runAction(pulse);
    // The 2.5 s rest time is over, but the third cycle is only at 0.7, so the decoration is still
    // playing. It rests once that cycle ends at 3 s.
    advance(2.7f);
    EXPECT_FALSE(pulse->isResting());
    advance(0.5f);
    ASSERT_TRUE(pulse->isResting());
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2);
    advance(5);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2);

    const std::function<void()> wakes[] = {
        [this] {
            Touch touch;
            director_->getEventDispatcher().dispatchTouch(TouchPhase::Began, touch);
            director_->getEventDispatcher().dispatchTouch(TouchPhase::Ended, touch);
        },
        [this] {
            // With input disabled no listener gets the key, yet it must still count as a sign of a
            // player.
            director_->getEventDispatcher().setInputEnabled(false);
            director_->getEventDispatcher().dispatchKey(KeyCode::Enter, true);
            director_->getEventDispatcher().setInputEnabled(true);
        },
        [this] { director_->noteInput(); },
    };
    // Each round needs the decoration at rest when it begins, which the end of the round before
    // guarantees.
    for (const auto& wake : wakes) {
        wake();
        advance(0.2f);
        EXPECT_FALSE(pulse->isResting());
        EXPECT_NE(node_->getScaleX(), 2);
        // Rest needs 2.5 quiet seconds plus at most 1 s to finish the cycle. With the 0.2 s above,
        // 3.7 s have passed since the wake.
        advance(3.5f);
        EXPECT_TRUE(pulse->isResting());
        EXPECT_FLOAT_EQ(node_->getScaleX(), 2);
    }
}

TEST_F(ActionTest, InstantActionsAndRemoveSelf) {
    auto parent = Node::create();
    scene_->addChild(parent);
    auto child = Node::create();
    parent->addChild(child);
    Node* seen = nullptr;
    // The instant parts ahead of the delay all run in the first tick. RemoveSelf ends the sequence
    // from within, so the callback behind it must never be reached.
    child->runAction(Sequence::create(Hide::create(), Place::create({5, 6}),
                                      CallFuncN::create([&](Node* n) { seen = n; }),
                                      DelayTime::create(0.5f), Show::create(), RemoveSelf::create(),
                                      CallFunc::create([] { FAIL(); })));
    tick(0.1f);
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(child->getPosition(), (Vec2{5, 6}));
    EXPECT_EQ(seen, child.get());
    tick(0.5f);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(child->getParent(), nullptr);
    // The node was taken out by its own running action, and its action list must be empty all the
    // same.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getReferenceCount(), 1);  // only this test holds it now
}

TEST_F(ActionTest, TargetedActionMovesTheOtherNode) {
    auto other = Node::create();
    scene_->addChild(other);
    // The action is listed on node_ but works on other, so node_ has to stay at the origin.
    node_->runAction(TargetedAction::create(other, MoveTo::create(1, {50, 50})));
    tick(1);
    EXPECT_EQ(other->getPosition(), (Vec2{50, 50}));
    EXPECT_EQ(node_->getPosition(), (Vec2{0, 0}));
}

TEST_F(ActionTest, ConcurrentMoveBysAddUp) {
    // Each MoveBy may add only its own share. If one wrote start plus offset, it would wipe out
    // what the other had just moved.
    node_->runAction(MoveBy::create(1, {10, 0}));
    node_->runAction(MoveBy::create(1, {0, 20}));
    // Two ticks make the moves take turns; a single one would hide a clash in later frames.
    tick(0.5f);
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(node_->getPositionY(), 20, 1e-3f);
}

TEST_F(ActionTest, ReverseAndClone) {
    auto move = MoveBy::create(1, {10, 4});
    // reverse gives a new action with the opposite offset, so move and its reverse can stand in
    // one sequence.
    auto back = Sequence::create(move, move->reverse());
    node_->runAction(back);
    tick(1);
    tick(1);
    EXPECT_NEAR(node_->getPositionX(), 0, 1e-3f);
    // clone returns a more general type, and the cast brings back access to the duration, 1 + 1 =
    // 2.
    auto copy = dynamicRefCast<FiniteTimeAction>(back->clone());
    ASSERT_TRUE(copy);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
    // Place has no reverse, and one such part makes the whole sequence irreversible: the result is
    // null, so callers have to check it.
    EXPECT_FALSE(Sequence::create(move, Place::create({0, 0}))->reverse());
}

TEST_F(ActionTest, PausingANodePausesItsActions) {
    node_->runAction(MoveBy::create(1, {10, 0}));
    tick(0.5f);
    node_->pause();
    // Time spent paused is not made up later: the node stays at 5, and after resume it still needs
    // the full remaining half second.
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 5, 1e-3f);
    node_->resume();
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3f);

    auto offStage = Node::create();
    // Running an action on a node outside the scene is allowed; its clock starts when the node
    // enters.
    offStage->runAction(MoveBy::create(1, {10, 0}));
    tick(1);
    EXPECT_EQ(offStage->getPositionX(), 0);  // waits until it enters
    scene_->addChild(offStage);
    tick(1);
    EXPECT_NEAR(offStage->getPositionX(), 10, 1e-3f);
}

TEST_F(ActionTest, TagsAndStoppingFromInsideAnAction) {
    auto tagged = MoveBy::create(1, {10, 0});
    tagged->setTag(7);
    node_->runAction(tagged);
    EXPECT_EQ(node_->getActionByTag(7), tagged.get());
    // Clears the node's actions from a callback that one of those same actions is running, so the
    // list changes while it is being stepped.
    node_->runAction(Sequence::create(DelayTime::create(0.5f),
                                      CallFunc::create([&] { node_->stopAllActions(); })));
    // The second tick reaches 0.5 s. The move, added first, is stepped before the stop and so gets
    // to 5.
    tick(0.25f);
    tick(0.25f);
    // Would carry the move to 10 if it were still running.
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 5, 1e-3f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
}

// A sequence that grows one step at a time, as builders of our own do.
class GrowingSequence : public Sequence {
public:
    // Starts with both slots empty, which counts as a sequence of zero length.
    GrowingSequence() : Sequence(nullptr, nullptr) {}
    // There are only two slots, so from the third part on the present pair is packed into one
    // sequence that becomes the first slot. Adding a, b, c, d gives (((a, b), c), d), which keeps
    // the order. Returns itself for chaining.
    GrowingSequence& then(FiniteTimeAction* action) {
        if (count_ == 0) {
            replaceParts(action, nullptr);
        } else if (count_ == 1) {
            replaceParts(getFirst(), action);
        } else {
            replaceParts(Sequence::createWithTwoActions(getFirst(), getSecond()), action);
        }
        ++count_;
        return *this;
    }

private:
    // Parts added so far; only 0, 1 and more make a difference to then.
    int count_ = 0;
};

TEST_F(ActionTest, SequenceGrownPartByPartRunsInOrder) {
    std::string log;
    RefPtr<GrowingSequence> s(new GrowingSequence());
    EXPECT_FLOAT_EQ(s->getDuration(), 0);
    // The temporaries made here live only to the end of this statement, so the sequence must hold
    // its parts itself.
    s->then(CallFunc::create([&] { log += "a"; }))
        .then(DelayTime::create(0.5f))
        .then(CallFunc::create([&] { log += "b"; }))
        .then(MoveBy::create(0.5f, {10, 0}));
    EXPECT_FLOAT_EQ(s->getDuration(), 1);
    node_->runAction(s);
    tick(0.25f);
    EXPECT_EQ(log, "a");
    // At 0.75 s the delay is over, b has run and the last move is halfway.
    tick(0.5f);
    EXPECT_EQ(log, "ab");
    tick(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3f);
}

TEST_F(ActionTest, TargetIsKeptAliveWhileItHasActions) {
    bool ran = false;
    {
        auto loose = Node::create();
        scene_->addChild(loose);
        // RemoveSelf with false takes the node out but leaves its actions listed. The local
        // reference ends with this block, so the pending actions have to keep the node alive.
        loose->runAction(Sequence::create(RemoveSelf::create(false), DelayTime::create(0.5f),
                                          CallFunc::create([&] { ran = true; })));
    }
    tick(0.1f);
    // Removed without cleanup: its actions stop only because it left the stage.
    tick(1);
    EXPECT_FALSE(ran);
    // Drops the waiting sequence, and with it the hold on the node; the tick after this must cope
    // with the emptied list.
    director_->getActionManager().removeAllActions();
    tick(0.1f);
}

}  // namespace
