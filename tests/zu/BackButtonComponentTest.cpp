/*
 * Checks a component that runs a callback when the back key is used while its owner node is on
 * stage. The fixture attaches one component to a node in the scene, and key() sends a press and a
 * release through the director's event dispatcher. The tests then look at how often the callback
 * ran, whether the key went on to other listeners, and what happens once the owner leaves or the
 * component is detached.
 */
#include "ZUBackButtonComponent.h"

#include <gtest/gtest.h>

#include "LogLines.h"
#include "PlatformTest.h"
#include "platform/events/EventDispatcher.h"

using platform::KeyCode;

namespace {

class BackButtonComponentTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        owner_ = platform::Node::create();
        scene_->addChild(owner_);
        component_ = zu::BackButtonComponent::create([this] { ++fired_; });
        owner_->addComponent(component_);
    }
    // A key pressed and released, the way the host delivers it.
    void key(KeyCode code) {
        // Both halves are sent, so a count of one per key() also shows that the callback does not
        // run for press and release alike.
        director_->getEventDispatcher().dispatchKey(code, true);
        director_->getEventDispatcher().dispatchKey(code, false);
    }

    platform::RefPtr<platform::Node> owner_;
    platform::RefPtr<zu::BackButtonComponent> component_;
    int fired_ = 0;
};

TEST_F(BackButtonComponentTest, FiresOncePerBackKeyAndIgnoresOtherKeys) {
    key(KeyCode::Back);
    EXPECT_EQ(fired_, 1);
    key(KeyCode::Enter);
    key(KeyCode::Menu);
    EXPECT_EQ(fired_, 1);
    key(KeyCode::Back);
    EXPECT_EQ(fired_, 2);
}

TEST_F(BackButtonComponentTest, StopsTheKeyForListenersAfterIt) {
    int later = 0;
    auto listener = platform::KeyboardListener::create();
    listener->onKeyReleased = [&later](KeyCode, platform::Event&) { ++later; };
    // Priority 1 places this listener behind the component's, which is what lets the test see
    // whether the key was stopped.
    director_->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    key(KeyCode::Back);
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(later, 0);
    key(KeyCode::Enter);
    EXPECT_EQ(later, 1) << "other keys go on";
}

TEST_F(BackButtonComponentTest, DoesNothingWhileTheOwnerIsOffStage) {
    // The component stays attached; the owner's leaving the scene is enough to silence it. The
    // fixture's reference keeps the node alive.
    owner_->removeFromParentAndCleanup(false);
    key(KeyCode::Back);
    EXPECT_EQ(fired_, 0);
}

// Here the owner stays on the scene, so the silence comes from the detaching alone.
TEST_F(BackButtonComponentTest, StopsWhenDetached) {
    EXPECT_TRUE(owner_->removeComponent(component_.get()));
    key(KeyCode::Back);
    EXPECT_EQ(fired_, 0);
}

// Removing the component inside its callback can release its last reference while that callback is
// still running. The second key shows that the removal took hold, as the count stays at one.
TEST_F(BackButtonComponentTest, ACallbackMayDetachItsOwnComponent) {
    auto self = zu::BackButtonComponent::create([] {});
    auto other = platform::Node::create();
    scene_->addChild(other);
    int runs = 0;
    auto detaching = zu::BackButtonComponent::create([&] {
        ++runs;
        other->removeComponent(zu::BackButtonComponent::kName);
    });
    // The fixture's component listens for the same key and stops it when it fires, so it has to go
    // before the one under test can be relied on to receive it.
    owner_->removeComponent(component_.get());
    other->addComponent(detaching);
    detaching = nullptr;  // the node holds the only reference
    key(KeyCode::Back);
    key(KeyCode::Back);
    EXPECT_EQ(runs, 1);
}

TEST_F(BackButtonComponentTest, DetachingWithoutAListenerIsALoggedAssertion) {
    LogLines log;
    auto loose = zu::BackButtonComponent::create([] {});
    // Called directly on a component that was not attached to a node, so there is no listener to
    // take away. The test goes on afterwards, which shows that the assertion logs and does not
    // abort.
    loose->onRemove();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(
        log.contains("libraries/zu-library/src/Classes/ZUBackButtonComponent function:onRemove"));
}

}  // namespace
