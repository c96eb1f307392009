/*
 * Checks the order in which touch, key and custom events reach listeners, and who stops hearing
 * them once a listener claims, swallows, is disabled, paused or removed. Most tests build nodes
 * under the scene, attach listeners through the dispatcher, send events and then compare one
 * string that the callbacks append to, so a single comparison covers both which callbacks ran and
 * in what order. That string keeps growing within a test, so a test with several rounds clears it
 * in between or expects the sum.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include "PlatformTest.h"

using namespace platform;

namespace {

class EventDispatcherTest : public PlatformTest {
protected:
    EventDispatcher& dispatcher() { return director_->getEventDispatcher(); }

    // A touch listener on a node covering `box` that logs "<name>:<phase>".
    RefPtr<TouchListener> listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value because the callbacks run long after this call has
        // returned. The returned claim decides whether moves and the end follow.
        l->onTouchBegan = [this, name, claim](Touch&, Event&) {
            log_ += name + ":b ";
            return claim;
        };
        l->onTouchMoved = [this, name](Touch&, Event&) { log_ += name + ":m "; };
        l->onTouchEnded = [this, name](Touch&, Event&) { log_ += name + ":e "; };
        l->onTouchCancelled = [this, name](Touch&, Event&) { log_ += name + ":c "; };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // The caller's reference keeps the node alive after removeFromParent, so a test can put the
    // same node back into the scene.
    RefPtr<Node> child(Node* parent, int z = 0) {
        auto n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    // Sends one phase by itself, so a test can leave a claimed touch open and change something
    // before it ends.
    void touch(TouchPhase phase, Vec2 at = {10, 10}) {
        Touch t;
        t.location = at;
        dispatcher().dispatchTouch(phase, t);
    }
    void tap() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved);
        touch(TouchPhase::Ended);
    }

    std::string log_;
};

TEST_F(EventDispatcherTest, NodeDrawnLaterIsAskedFirst) {
    auto back = child(scene_);
    auto front = child(scene_);
    auto frontChild = child(front);
    auto behindParent = child(front, -1);
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(frontChild, "frontChild", false, false);
    listen(behindParent, "behind", false, false);
    touch(TouchPhase::Began);
    // The reverse of the draw order: back is drawn first, then behindParent (z -1 puts it below
    // its parent), front and frontChild. Nobody claims, so the began walks through all four.
    EXPECT_EQ(log_, "frontChild:b front:b behind:b back:b ");
}

TEST_F(EventDispatcherTest, ClaimingAndSwallowing) {
    struct Case {
        bool frontClaims, frontSwallows, backClaims;
        const char* expected;
    };
    const Case cases[] = {
        // Nobody claims: only began is heard.
        {false, false, false, "f:b b:b "},
        // A swallowing claim hides the touch from the node below.
        {true, true, true, "f:b f:m f:e "},
        // A claim without swallowing lets the node below claim too.
        {true, false, true, "f:b b:b f:m b:m f:e b:e "},
        // Only the claimer hears moves and the end.
        {false, false, true, "f:b b:b b:m b:e "},
    };
    for (const Case& c : cases) {
        auto back = child(scene_);
        // Added after back at the same z, so it is drawn later and asked first.
        auto front = child(scene_);
        listen(front, "f", c.frontClaims, c.frontSwallows);
        listen(back, "b", c.backClaims, false);
        log_.clear();
        tap();
        EXPECT_EQ(log_, c.expected);
        // Taking the nodes out drops their listeners too; otherwise the next case would also log
        // those of this one.
        back->removeFromParent();
        front->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto node = child(scene_);
    listen(node, "graph", false, false);
    // Registered out of order on purpose: the result must come from sorting. Negative priorities
    // run before the scene graph and positive ones after it.
    for (int priority : {5, -3, 1, -10}) {
        auto l = TouchListener::create();
        l->onTouchBegan = [this, priority](Touch&, Event&) {
            log_ += std::to_string(priority) + " ";
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(l, priority);
    }
    touch(TouchPhase::Began);
    EXPECT_EQ(log_, "-10 -3 graph:b 1 5 ");
}

TEST_F(EventDispatcherTest, PausedOrDetachedNodesDoNotHear) {
    auto node = child(scene_);
    auto offStage = Node::create();
    listen(node, "n", true, false);
    // This node is never added to the scene, so its listener stays silent in all three taps.
    listen(offStage, "off", true, false);
    node->pause();
    tap();
    EXPECT_EQ(log_, "");
    node->resume();
    tap();
    EXPECT_EQ(log_, "n:b n:m n:e ");
    log_.clear();
    node->removeFromParent();  // cleanup removes its listeners
    // The same node returns to the scene, but its listener went with the removal and has to be
    // registered again to hear anything.
    scene_->addChild(node);
    tap();
    EXPECT_EQ(log_, "");
}

TEST_F(EventDispatcherTest, DisabledListenerIsSkipped) {
    auto node = child(scene_);
    auto l = listen(node, "n", true, false);
    l->setEnabled(false);
    tap();
    EXPECT_EQ(log_, "");
}

TEST_F(EventDispatcherTest, RemovalDuringDispatchIsSafe) {
    auto a = child(scene_);
    auto b = child(scene_);
    auto la = listen(a, "a", false, false);
    auto lb = TouchListener::create();
    // b was added after a, so this runs before a's turn and can still take la out. The local lb
    // holds the listener while its own callback runs on past its removal.
    lb->onTouchBegan = [&](Touch&, Event&) {
        log_ += "b:b ";
        dispatcher().removeEventListener(la);  // not asked any more
        dispatcher().removeEventListener(lb);  // itself
        listen(a, "late", false, false);       // hears from the next touch
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(lb, b);
    touch(TouchPhase::Began);
    EXPECT_EQ(log_, "b:b ");
    log_.clear();
    touch(TouchPhase::Began);
    EXPECT_EQ(log_, "late:b ");
}

TEST_F(EventDispatcherTest, DisablingInputCancelsClaimedTouches) {
    auto node = child(scene_);
    listen(node, "n", true, false);
    touch(TouchPhase::Began);
    // The node has claimed the touch and would wait for an end that is not delivered while input
    // is off, so it is told of a cancel at once.
    dispatcher().setInputEnabled(false);
    touch(TouchPhase::Ended);
    dispatcher().setInputEnabled(true);
    EXPECT_EQ(log_, "n:b n:c ");
}

TEST_F(EventDispatcherTest, BackKeyIsSixAndStoppingPropagationEndsDispatch) {
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    auto back = child(scene_);
    auto front = child(scene_);
    for (auto [node, name] : {std::pair{back.get(), "back"}, std::pair{front.get(), "front"}}) {
        auto l = KeyboardListener::create();
        // The copy into a string is made in the capture because C++17 lambdas cannot capture a
        // structured binding directly.
        l->onKeyReleased = [this, name = std::string(name)](KeyCode key, Event& event) {
            log_ += name + ":" + std::to_string(static_cast<int>(key)) + " ";
            if (key == KeyCode::Back) {
                event.stopPropagation();
            }
        };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    }
    dispatcher().dispatchKey(KeyCode::Enter, false);
    dispatcher().dispatchKey(KeyCode::Back, true);  // nobody listens to presses
    dispatcher().dispatchKey(KeyCode::Back, false);
    // Enter (7) goes through front and then back; Back (6) stops at front, so back logs nothing
    // for it.
    EXPECT_EQ(log_, "front:7 back:7 front:6 ");
}

TEST_F(EventDispatcherTest, CustomEventsCarryUserDataToListenersOfThatName) {
    int payload = 42;
    int seen = 0;
    int others = 0;
    dispatcher().addCustomEventListener(
        "ws_config_done", [&](EventCustom& e) { seen += *static_cast<int*>(e.getUserData()); });
    dispatcher().addCustomEventListener("other", [&](EventCustom&) { ++others; });
    auto node = child(scene_);
    auto graph = CustomEventListener::create("ws_config_done", [&](EventCustom& e) {
        EXPECT_EQ(e.getCurrentTarget(), node.get());
        ++seen;
    });
    dispatcher().addEventListenerWithSceneGraphPriority(graph, node);
    dispatcher().dispatchCustomEvent("ws_config_done", &payload);
    // 42 from the payload plus 1 from the scene graph listener. Both kinds of listener hear the
    // same dispatch.
    EXPECT_EQ(seen, 43);
    EXPECT_EQ(others, 0);
    dispatcher().removeCustomEventListeners("ws_config_done");
    dispatcher().dispatchCustomEvent("ws_config_done", &payload);
    // Still 43: removal by name took out the scene graph listener as well as the plain one.
    EXPECT_EQ(seen, 43);
}

}  // namespace
