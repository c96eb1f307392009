/*
 * Checks a pool that lends nodes, takes them back and creates new ones when none is free. pop
 * hands out an object; it returns through push, or through an idle check that finds it no longer
 * in use. The callbacks set up by makePool count their calls, which lets the tests tell a reused
 * object from a new one.
 */
#include "ZUPool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/scene/Node.h"

using platform::Node;
using platform::RefPtr;

namespace {

struct Counters {
    int created = 0;
    int recycled = 0;
};

// Both callbacks keep a reference to counters, so it must outlive the pool; the tests declare it
// first.
zu::Pool<Node> makePool(Counters& counters) {
    return zu::Pool<Node>(
        [&counters] {
            ++counters.created;
            return Node::create();
        },
        [&counters](Node* node) {
            ++counters.recycled;
            node->setVisible(true);
        });
}

// Many deals of 36 cards: each card is lent, put on the table, taken off and
// given back; half are pushed back explicitly, half left for the idle check.
TEST(PoolTest, SizeStaysFlatOverManyDeals) {
    Counters counters;
    auto pool = makePool(counters);
    auto table = Node::create();
    for (int deal = 0; deal < 200; ++deal) {
        std::vector<Node*> dealt;
        for (int card = 0; card < 36; ++card) {
            RefPtr<Node> sprite = pool.pop();
            table->addChild(sprite);
            dealt.push_back(sprite);
        }
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            Node* sprite = dealt[i];
            // Even cards, 18 of 36, are pushed while still on the table; odd ones become idle when
            // removeChild drops the table's reference.
            if (i % 2 == 0) {
                pool.push(sprite, true);
            }
            table->removeChild(sprite);
        }
        ASSERT_EQ(pool.size(), 36u) << "deal " << deal;
    }
    EXPECT_EQ(counters.created, 36);
    // No pop follows the last deal, so an explicit check is needed to move its odd cards to the
    // free side.
    pool.check_for_unused_instances();
    EXPECT_EQ(pool.getInUseCount(), 0u);
    EXPECT_EQ(pool.getFreeCount(), 36u);
}

TEST(PoolTest, ObjectsHeldElsewhereAreNeverLentTwice) {
    Counters counters;
    auto pool = makePool(counters);
    std::vector<RefPtr<Node>> held;
    std::set<Node*> distinct;
    for (int i = 0; i < 5; ++i) {
        held.push_back(pool.pop());
        distinct.insert(held.back());
    }
    EXPECT_EQ(counters.created, 5);
    EXPECT_EQ(distinct.size(), 5u);

    // Once everybody else lets go of one, the next pop returns that same object.
    Node* released = held[2];
    // Hidden on purpose: being visible again after the pop proves that the recycler ran.
    held[2]->setVisible(false);
    held.erase(held.begin() + 2);
    RefPtr<Node> again = pool.pop();
    EXPECT_EQ(again.get(), released);
    EXPECT_EQ(counters.created, 5);
    EXPECT_EQ(counters.recycled, 1);
    EXPECT_TRUE(again->isVisible()) << "recycled before it was lent again";
}

TEST(PoolTest, PushRecyclesOnlyWhenAsked) {
    Counters counters;
    auto pool = makePool(counters);
    RefPtr<Node> a = pool.pop();
    RefPtr<Node> b = pool.pop();
    // Pushing frees the object even though a still holds it.
    pool.push(a, false);
    EXPECT_EQ(counters.recycled, 0);
    pool.push(b, true);
    EXPECT_EQ(counters.recycled, 1);
    EXPECT_EQ(pool.getInUseCount(), 0u);
    // First in, first out.
    EXPECT_EQ(pool.pop().get(), a.get());
    EXPECT_EQ(pool.pop().get(), b.get());
}

TEST(PoolTest, ACustomIdleCheckDecidesWhatComesBack) {
    int created = 0;
    zu::Pool<Node> pool([&created] { return ++created, Node::create(); }, nullptr,
                        [](Node* node) { return !node->isVisible(); });
    RefPtr<Node> first = pool.pop();
    // The result of this pop is dropped at once, yet its node stays visible and so counts as in
    // use.
    EXPECT_NE(pool.pop().get(), first.get()) << "still visible: in use";
    first->setVisible(false);
    EXPECT_EQ(pool.pop().get(), first.get()) << "hidden: idle, though still held";
    EXPECT_EQ(created, 2);
}

TEST(PoolTest, AFailingCreatorLendsNothing) {
    zu::Pool<Node> pool([] { return RefPtr<Node>(); }, nullptr);
    // A null from the creator is passed on and leaves no entry in the pool.
    EXPECT_EQ(pool.pop(), nullptr);
    EXPECT_EQ(pool.size(), 0u);
}

}  // namespace
