/*
 * Drives the director frame by frame through mainLoop and checks scene changes, screen scaling,
 * stopping and draw order. Nodes that write their enter and exit hooks to a journal show the order
 * of events, and a NullRenderer keeps the draws for inspection. The director is a single shared
 * instance, so each test ends by destroying it; otherwise its scene and its pointer to a local
 * renderer would live on into the next test.
 */
#include <gtest/gtest.h>

#include "PlatformTest.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scheduler.h"

using namespace platform;

namespace {

TEST(DirectorTest, SceneReplacementWithAFadeRunsTheHooksInOrder) {
    auto* director = Director::getInstance();
    NullRenderer renderer;
    director->setRenderer(&renderer);
    std::vector<std::string> journal;
    auto oldScene = Scene::create();
    oldScene->addChild(JournalNode::make("old", journal));
    director->runWithScene(oldScene);
    EXPECT_EQ(journal, (std::vector<std::string>{"old enter", "old entered"}));

    journal.clear();
    auto newScene = Scene::create();
    newScene->addChild(JournalNode::make("new", journal));
    // The fade of 0.5 s takes 30 frames at 1/60 s: dark towards the middle, then light again.
    director->replaceScene(newScene, 0.5f);
    EXPECT_TRUE(journal.empty());  // applied at the next frame
    director->mainLoop(1.0f / 60);
    // During the fade both scenes are alive: the old one is exiting but has not exited, and the
    // new one has entered but does not yet count as entered.
    EXPECT_EQ(journal, (std::vector<std::string>{"old exiting", "new enter"}));
    EXPECT_TRUE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), newScene.get());

    // The overlay darkens, then lightens.
    auto overlayAlpha = [&] { return renderer.getDraws().back().vertices[0].color.a; };
    // Together with the first frame this makes 15, half of the fade, where the overlay is near its
    // darkest.
    for (int i = 0; i < 14; ++i) {
        director->mainLoop(1.0f / 60);
    }
    const int darkish = overlayAlpha();
    EXPECT_GT(darkish, 200);
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(1.0f / 60);
    }
    EXPECT_LT(overlayAlpha(), darkish);

    journal.clear();
    // Frame 35 is past the 30 of the fade. The old scene exits and is cleaned up before the new
    // one is told that it has fully entered.
    for (int i = 0; i < 10; ++i) {
        director->mainLoop(1.0f / 60);
    }
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"old exit", "old cleanup", "new entered"}));
    Director::destroyInstance();
}

TEST(DirectorTest, ImmediateReplacementSwapsAtTheNextFrame) {
    auto* director = Director::getInstance();
    std::vector<std::string> journal;
    auto a = Scene::create();
    a->addChild(JournalNode::make("a", journal));
    director->runWithScene(a);
    auto b = Scene::create();
    b->addChild(JournalNode::make("b", journal));
    journal.clear();
    // Without a fade the scenes never overlap: the old one goes through all its exit steps before
    // the new one enters.
    director->replaceScene(b);
    director->mainLoop(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a exiting", "a exit", "a cleanup", "b enter",
                                                 "b entered"}));
    EXPECT_EQ(director->getRunningScene(), b.get());
    Director::destroyInstance();
}

TEST(DirectorTest, FixedHeightPolicyKeepsTheDesignHeight) {
    auto* director = Director::getInstance();
    director->setDesignResolutionSize({480, 320}, ResolutionPolicy::FixedHeight);
    director->setFrameSize({1280, 720});
    EXPECT_FLOAT_EQ(director->getVisibleSize().height, 320);
    // The height fixes the scale, 720 / 320 = 2.25, and the width follows from it: 1280 / 2.25 =
    // 568.889.
    EXPECT_NEAR(director->getVisibleSize().width, 568.889f, 1e-3f);
    EXPECT_FLOAT_EQ(director->getFrameScale().x, 2.25f);
    // Frame y counts down from the top and points count up from the bottom, so the frame's lower
    // left corner becomes the origin.
    const Vec2 p = director->convertFrameToPoints({0, 720});
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 0);
    // Scale 480 / 320 = 1.5, so the visible width shrinks to 480 / 1.5 = 320, below the design
    // width of 480.
    director->setFrameSize({480, 480});
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 320);
    Director::destroyInstance();
}

TEST(DirectorTest, StoppedLoopFreezesTime) {
    auto* director = Director::getInstance();
    director->runWithScene(Scene::create());
    int calls = 0;
    // Only its address is used, as the key of the scheduled callback, so it needs no value.
    int target;
    director->getScheduler().schedule([&](float) { ++calls; }, &target, 0, false, "k");
    director->stopAnimation();
    director->mainLoop(0.016f);
    EXPECT_EQ(calls, 0);
    director->startAnimation();
    // Exactly one call: the frame that passed while stopped is not caught up.
    director->mainLoop(0.016f);
    EXPECT_EQ(calls, 1);
    director->end();
    EXPECT_TRUE(director->isEnded());
    Director::destroyInstance();
}

TEST(DirectorTest, DrawsChildrenAroundTheNodeByZOrder) {
    // Records its name and the x of the transform it is given, which already includes the parent:
    // 10 + 2 = 12 for the back child.
    struct Drawing : Node {
        std::string* out;
        void draw(Renderer&, const Affine& t) override {
            *out += getName() + "@" + std::to_string(int(t.tx)) + " ";
        }
    };
    auto* director = Director::getInstance();
    NullRenderer renderer;
    director->setRenderer(&renderer);
    auto scene = Scene::create();
    std::string out;
    auto make = [&](const char* name, float x) {
        RefPtr<Drawing> n(new Drawing());
        n->out = &out;
        n->setName(name);
        n->setPosition(x, 0);
        return n;
    };
    auto parent = make("p", 10);
    // Children with a negative z are drawn before the parent and the others after it, whatever
    // order they were added in.
    parent->addChild(make("front", 1), 1);
    parent->addChild(make("back", 2), -1);
    auto hidden = make("hidden", 3);
    // An invisible node must not reach draw at all, so its name is absent from the result.
    hidden->setVisible(false);
    parent->addChild(hidden);
    scene->addChild(parent);
    director->runWithScene(scene);
    director->mainLoop(0.016f);
    EXPECT_EQ(out, "back@12 p@10 front@11 ");
    Director::destroyInstance();
}

}  // namespace
