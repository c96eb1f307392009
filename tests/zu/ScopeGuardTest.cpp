/*
 * Tests a guard that runs its function at most once, at the end of its scope or earlier through
 * `invoke`, unless it was dismissed. Moving hands the duty over, and `make_ref_guard` uses the
 * same idea to hold a reference to an object.
 */
#include "ZUScopeGuard.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/scene/Node.h"

namespace {

TEST(ScopeGuardTest, RunsExactlyOnceUnlessDismissed) {
    struct Case {
        const char* name;
        void (*use)(zu::ScopeGuard&);
        int expected;
    };
    const Case cases[] = {
        {"destroyed", [](zu::ScopeGuard&) {}, 1},
        {"invoked, then destroyed", [](zu::ScopeGuard& g) { g.invoke(); }, 1},
        {"invoked twice", [](zu::ScopeGuard& g) { g.invoke(), g.invoke(); }, 1},
        {"dismissed", [](zu::ScopeGuard& g) { g.dismiss(); }, 0},
        {"dismissed, then invoked", [](zu::ScopeGuard& g) { g.dismiss(), g.invoke(); }, 0},
    };
    for (const Case& c : cases) {
        int runs = 0;
        {
            // The inner block ends the guard before `runs` is compared, so the destructor's call
            // is counted.
            zu::ScopeGuard guard([&runs] { ++runs; });
            c.use(guard);
        }
        EXPECT_EQ(runs, c.expected) << c.name;
    }
}

TEST(ScopeGuardTest, AMovedGuardRunsOnceFromItsNewOwner) {
    int runs = 0;
    {
        zu::ScopeGuard outer;
        {
            zu::ScopeGuard inner([&runs] { ++runs; });
            outer = std::move(inner);
            EXPECT_TRUE(inner.isDismissed());
        }
        // Still zero after the inner scope: the move dismissed `inner`, which would otherwise have
        // run the function here.
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
}

TEST(ScopeGuardTest, RefGuardKeepsAnObjectAliveAfterItsParentLetsGo) {
    auto parent = platform::Node::create();
    // `detach` gives up the smart pointer but not its reference, so the `release` below must
    // balance it.
    platform::Node* child = platform::Node::create().detach();
    parent->addChild(child);
    child->release();  // the parent holds the only reference now
    {
        auto guard = zu::make_ref_guard(child);
        parent->removeChild(child);
        // The one remaining reference is the guard's; without it, removal would have destroyed the
        // child.
        EXPECT_EQ(child->getReferenceCount(), 1);
        EXPECT_EQ(child->getParent(), nullptr);
    }
}

}  // namespace
