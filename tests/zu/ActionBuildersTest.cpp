/*
 * Checks how the sequence and spawn builders grow one action at a time and how the result plays on
 * a node. A test builds an action, reads its structure or duration, runs it on the fixture's node
 * and moves time forward with tick or advance. Callback parts write names into a shared journal,
 * which shows which parts ran, how often and in what order. Parts have to be added before
 * runAction, as the last test shows.
 */
#include "ZUActionBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogLines.h"
#include "PlatformTest.h"
#include "platform/actions/Actions.h"

using platform::CallFunc;
using platform::DelayTime;
using platform::FiniteTimeAction;
using platform::MoveBy;
using platform::RefPtr;

namespace {

class ActionBuildersTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the node is attached to scene_ right after
        // it.
        PlatformTest::SetUp();
        node_ = platform::Node::create();
        scene_->addChild(node_);
    }
    // A call that notes its name in the journal.
    RefPtr<FiniteTimeAction> note(const std::string& name) {
        // The callback captures the fixture, so the action must not run after the fixture is gone.
        return CallFunc::create([this, name] { journal_.push_back(name); });
    }

    RefPtr<platform::Node> node_;
    std::vector<std::string> journal_;
};

TEST_F(ActionBuildersTest, EmptySequenceAndSpawnFinishAtOnce) {
    const RefPtr<FiniteTimeAction> empties[] = {zu::Sequence::create(), zu::Spawn::create()};
    for (const auto& empty : empties) {
        EXPECT_EQ(empty->getDuration(), 0.0f);
        node_->runAction(empty);
        tick(0);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionBuildersTest, SequenceNestsToTheLeftAndRunsInOrder) {
    auto a = DelayTime::create(0.5f);
    auto b = MoveBy::create(1, {10, 0});
    auto c = DelayTime::create(0.25f);

    auto sequence = zu::Sequence::create();
    sequence->then(a);
    EXPECT_EQ(sequence->getFirst(), a.get());
    EXPECT_EQ(sequence->getSecond()->getDuration(), 0.0f) << "one action, then a placeholder";

    sequence->then(b);
    EXPECT_EQ(sequence->getFirst(), a.get());
    EXPECT_EQ(sequence->getSecond(), b.get());

    // A third part wraps the existing pair: (a, b) becomes the first child and c the second,
    // giving ((a, b), c).
    sequence->then(c);
    auto* nested = dynamic_cast<platform::Sequence*>(sequence->getFirst());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getFirst(), a.get());
    EXPECT_EQ(nested->getSecond(), b.get());
    EXPECT_EQ(sequence->getSecond(), c.get());
    // The count covers appended parts, 3 here, although the outer pair has two children. The
    // duration is 0.5 + 1 + 0.25 = 1.75.
    EXPECT_EQ(sequence->getCount(), 3);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.75f);
}

TEST_F(ActionBuildersTest, SequenceOfCallablesAndDelaysKeepsItsOrder) {
    auto sequence = zu::Sequence::create();
    sequence->then(note("A"))
        ->delay(0.5f)
        ->then([this] { journal_.push_back("B"); })
        ->then(note("C"))
        ->delay(0.5f)
        ->then(note("D"));
    EXPECT_EQ(sequence->getCount(), 6);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);

    node_->runAction(sequence);
    // The clock reads 0.25, then 0.75, then 1.25. The second tick crosses the first delay's end at
    // 0.5, so B and C both fire in it; the third crosses 1.0 and fires D.
    tick(0.25f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"A"}));
    tick(0.5f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"A", "B", "C"}));
    tick(0.5f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionBuildersTest, OneFrameJumpingPastEveryPartStillRunsEachOnce) {
    auto sequence = zu::Sequence::create();
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        sequence->then(note(name))->delay(0.1f);
    }
    node_->runAction(sequence);
    // The parts last about 0.5 in total, so this single step of 5 passes the whole sequence.
    tick(5);
    EXPECT_EQ(journal_, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(ActionBuildersTest, SpawnRunsEveryPartTogetherForTheLongest) {
    auto spawn = zu::Spawn::create();
    spawn->with(MoveBy::create(1, {100, 0}))
        ->with(MoveBy::create(0.5f, {0, 50}))
        ->with(note("call"))
        ->delay(2);
    EXPECT_EQ(spawn->getCount(), 4);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2.0f);

    node_->runAction(spawn);
    // At 0.5 the first move is halfway, 100 * 0.5 = 50, and the second has just finished at 50.
    tick(0.5f);
    EXPECT_EQ(journal_, (std::vector<std::string>{"call"}));
    EXPECT_NEAR(node_->getPositionX(), 50, 0.01f);
    EXPECT_NEAR(node_->getPositionY(), 50, 0.01f);
    tick(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 100, 0.01f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u) << "the delay keeps the spawn running";
    tick(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(journal_.size(), 1u);
}

TEST_F(ActionBuildersTest, SpawnOfOneActionRunsIt) {
    auto spawn = zu::Spawn::create();
    spawn->with(MoveBy::create(1, {30, 0}));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node_->runAction(spawn);
    advance(1);
    tick(0);
    EXPECT_NEAR(node_->getPositionX(), 30, 0.01f);
}

TEST_F(ActionBuildersTest, AppendingWhileRunningIsRefused) {
    auto sequence = zu::Sequence::create();
    sequence->then(note("A"))->delay(1);
    auto spawn = zu::Spawn::create();
    spawn->with(DelayTime::create(1));
    node_->runAction(sequence);
    node_->runAction(spawn);
    tick(0.5f);

    // Created after both actions start, so the two counted lines come from the late calls.
    LogLines log;
    sequence->then(note("late"));
    spawn->with(note("late"));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("ZUActionBuilders function:then"));
    EXPECT_TRUE(log.contains("ZUActionBuilders function:with"));
    EXPECT_EQ(sequence->getCount(), 2);
    // Goes past the end at 1, where an accepted late part would have added its name.
    advance(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"A"}));
}

}  // namespace
