/*
 * Checks the undo history of StateTree with a counter whose one command adds an amount. Each
 * processed command derives a new state from the current one and appends it behind the cursor's
 * position; undo and redo then walk the cursor between a stateless root and the newest leaf. The
 * amounts are chosen so that the sum alone tells which steps lie behind the cursor. Weak pointers
 * to leaves show when the tree has let go of them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/StateEvent.h"
#include "engine/core/StateTree.h"

namespace {

using engine_rokka::core::StateCommandProtocol;
using engine_rokka::core::StateEvent;
using engine_rokka::core::StateEventList;
using engine_rokka::core::StateListener;
using engine_rokka::core::StateTree;

struct Counter {
    int value = 0;
};
using AddedListener = StateListener<3, int>;

// Starts at the given value without a state, adds to an existing one.
class Add final : public StateCommandProtocol<Counter> {
public:
    explicit Add(int amount) : amount_(amount) {}
    Counter process(const Counter* current, StateEventList& events) const override {
        events.push_back(std::make_unique<StateEvent<AddedListener>>(amount_));
        // On the root there is no state to read, so a null current counts as 0: Add(5) on a new
        // tree gives 5, and Add(2) after it gives 7.
        return Counter{(current != nullptr ? current->value : 0) + amount_};
    }
    bool canProcess(const Counter*) const override { return true; }

private:
    int amount_;
};

TEST(StateTree, StartsOnARootWithoutState) {
    StateTree<Counter> tree;
    EXPECT_FALSE(tree.hasState());
    EXPECT_EQ(tree.getCurrentState(), nullptr);
    EXPECT_FALSE(tree.canUndo());
    EXPECT_FALSE(tree.undo());
    EXPECT_FALSE(tree.redo());
}

TEST(StateTree, ProcessingAppendsALeafAndReturnsTheEvents) {
    StateTree<Counter> tree;
    StateEventList events = tree.processCommand(Add(5));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->getId(), 3);
    ASSERT_TRUE(tree.hasState());
    EXPECT_EQ(tree.getCurrentState()->value, 5);
    tree.processCommand(Add(2));
    EXPECT_EQ(tree.getCurrentLeaf()->getState().value, 7);
}

TEST(StateTree, UndoAndRedoMoveTheCursorOnly) {
    StateTree<Counter> tree;
    tree.processCommand(Add(1));
    tree.processCommand(Add(10));
    tree.processCommand(Add(100));
    EXPECT_TRUE(tree.undo());
    EXPECT_TRUE(tree.undo());
    // The three states are 1, 11 and 111, so two undos from 111 land on 1.
    EXPECT_EQ(tree.getCurrentState()->value, 1);
    EXPECT_TRUE(tree.canUndo());  // to the root, which has no state
    EXPECT_TRUE(tree.redo());
    EXPECT_EQ(tree.getCurrentState()->value, 11);
    EXPECT_TRUE(tree.canRedo());
    EXPECT_TRUE(tree.redo());
    EXPECT_FALSE(tree.redo());
    EXPECT_EQ(tree.getCurrentState()->value, 111);
}

TEST(StateTree, ACommandAfterUndoDiscardsTheRedoTail) {
    StateTree<Counter> tree;
    tree.processCommand(Add(1));
    tree.processCommand(Add(10));
    // Held weakly, because a shared pointer here would itself keep the leaf alive and expired()
    // could not show that the tree dropped it.
    std::weak_ptr<engine_rokka::core::detail::StateLeafBase> undone =
        tree.getCurrentLeaf()->getSelf();
    ASSERT_TRUE(tree.undo());
    tree.processCommand(Add(5));
    // The new command builds on the state the undo returned to: 1 + 5, not 11 + 5.
    EXPECT_EQ(tree.getCurrentState()->value, 6);
    EXPECT_FALSE(tree.canRedo());
    EXPECT_TRUE(undone.expired());
    EXPECT_TRUE(tree.undo());
    EXPECT_EQ(tree.getCurrentState()->value, 1);
}

TEST(StateTree, ForgettingEarlierStepsFreesThemAndKeepsTheRest) {
    StateTree<Counter> tree;
    tree.processCommand(Add(1));
    std::weak_ptr<engine_rokka::core::detail::StateLeafBase> dropped =
        tree.getCurrentLeaf()->getSelf();
    tree.processCommand(Add(10));
    tree.processCommand(Add(100));
    tree.processCommand(Add(1000));
    ASSERT_TRUE(tree.undo());
    // The step ahead of the cursor counts too: 1, 11, 111 and 1111 make four, though the cursor
    // stands on 111.
    EXPECT_EQ(tree.getStepCount(), 4u);
    tree.forgetEarlierSteps();  // on the third step, the fourth still redoable
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(tree.getStepCount(), 2u);
    EXPECT_EQ(tree.getCurrentState()->value, 111);
    EXPECT_TRUE(tree.canUndo());  // onto the root only
    EXPECT_TRUE(tree.redo());
    EXPECT_EQ(tree.getCurrentState()->value, 1111);
    // The first undo goes from 1111 back to 111, the second from there to the root, since the
    // steps holding 1 and 11 are gone.
    EXPECT_TRUE(tree.undo());
    EXPECT_TRUE(tree.undo());
    EXPECT_FALSE(tree.hasState());
    EXPECT_FALSE(tree.undo());
    EXPECT_TRUE(tree.redo());
    EXPECT_EQ(tree.getCurrentState()->value, 111);
}

TEST(StateTree, ALongHistoryIsFreedWithoutDeepRecursion) {
    auto tree = std::make_unique<StateTree<Counter>>();
    // Enough linked leaves that a destructor call nested once per leaf could exhaust the stack.
    for (int i = 0; i < 200000; ++i) {
        tree->processCommand(Add(1));
    }
    EXPECT_EQ(tree->getCurrentState()->value, 200000);
    // Destroys the whole chain here, inside the test body; getting past this line is the check.
    tree.reset();
}

}  // namespace
