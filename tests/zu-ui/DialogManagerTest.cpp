/*
 * Exercises the dialog stack: showing and hiding, locking during transitions, pausing of what lies
 * below, input routing and fitting to the window. Tests run a real Director with a scene, step
 * time by hand and feed touches and keys straight into the event dispatcher. show() and hide() act
 * on the current scene's dialog tree; while a transition locks it, requests wait in its command
 * queue and run once the lock is released. Dialogs from make() log their callbacks in a shared
 * journal, so the order of events can be compared as a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZUBackButtonComponent.h"
#include "ZUDialog.h"
#include "ZUDialogComponent.h"
#include "ZUDialogManager.h"
#include "ZUDialogTree.h"
#include "platform/actions/Actions.h"
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

using namespace platform;
using zu::dialog::Dialog;
using zu::dialog::DialogComponent;
using zu::dialog::DialogManager;

namespace {

// A running scene, a manual clock and synthetic input.
class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        director_ = Director::getInstance();
        scene_ = Scene::create();
        director_->runWithScene(scene_);
        frame();
    }
    // The dialog manager goes first, while the director and its scene still exist. Both singletons
    // are destroyed so that the next test starts from new ones.
    void TearDown() override {
        DialogManager::destroyInstance();
        scene_ = nullptr;
        Director::destroyInstance();
    }
    void frame(float dt = 1.0f / 60) { director_->mainLoop(dt); }
    // Steps whole frames until their sum reaches the given time, so the clock may overshoot by up
    // to a frame: 0.1 s is about six frames.
    void advance(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            frame();
        }
    }
    void tap(Vec2 at) {
        Touch touch;
        touch.id = 0;
        touch.location = touch.previousLocation = touch.startLocation = at;
        director_->getEventDispatcher().dispatchTouch(TouchPhase::Began, touch);
        director_->getEventDispatcher().dispatchTouch(TouchPhase::Ended, touch);
    }
    void back() {
        director_->getEventDispatcher().dispatchKey(KeyCode::Back, true);
        director_->getEventDispatcher().dispatchKey(KeyCode::Back, false);
    }

    // A 100 x 100 touchable dialog that records its four moments, centred by
    // its container at the window's centre, with an opening of `opening` s.
    RefPtr<Dialog> make(const std::string& name, float opening = 0, float closing = 0) {
        auto d = Dialog::create();
        d->setName(name);
        d->setContentSize({100, 100});
        d->setPosition(240, 160);
        // The touch flag makes the dialog close on taps outside it. Fitting is off because show()
        // could otherwise rescale the 100 x 100 box that the tap positions rely on; it covers 190
        // to 290 across and 110 to 210 up.
        d->setTouchEnabled(true);
        d->setFittingEnabled(false);
        // A plain delay stands in for a transition. With 0 none is added, and the dialog still
        // finishes opening on the next frame rather than inside show().
        if (opening > 0) {
            d->addShowingTransition(DelayTime::create(opening));
        }
        if (closing > 0) {
            d->addHidingTransition(DelayTime::create(closing));
        }
        d->addDialogWillShowCallback(
            [this](Dialog* x) { journal_.push_back(x->getName() + " will show"); });
        d->addDialogDidShowCallback(
            [this](Dialog* x) { journal_.push_back(x->getName() + " did show"); });
        d->addDialogWillHideCallback(
            [this](Dialog* x) { journal_.push_back(x->getName() + " will hide"); });
        d->addDialogDidHideCallback(
            [this](Dialog* x) { journal_.push_back(x->getName() + " did hide"); });
        return d;
    }
    // Back-key handling as the dialogs and scenes carry it; a dialog closes itself.
    void listenForBack(Node* node) {
        // Logs first and then closes, so the journal reads "B back" before "B will hide". For the
        // scene the cast gives null, so it only logs.
        node->addComponent(zu::BackButtonComponent::create([this, node] {
            journal_.push_back(node->getName() + " back");
            if (auto* d = dynamic_cast<Dialog*>(node)) {
                d->hide();
            }
        }));
    }
    unsigned level() { return DialogManager::getInstance()->getTopDialogLevel(); }

    Director* director_ = nullptr;
    RefPtr<Scene> scene_;
    std::vector<std::string> journal_;
};

using Journal = std::vector<std::string>;

TEST_F(DialogManagerTest, StackedDialogsNestAndPauseEverythingBelow) {
    int sceneTicks = 0;
    auto ticking = Node::create();
    ticking->schedule([&](float) { ++sceneTicks; }, 0, "tick");
    scene_->addChild(ticking);
    // Exempt from pausing: keeps running and hears about each pause.
    int keptTicks = 0;
    std::vector<std::string> exempt;
    auto kept = Node::create();
    auto component = DialogComponent::create();
    component->setPauseCallback([&](Dialog* d) { exempt.push_back("pause by " + d->getName()); });
    component->setResumeCallback([&](Dialog* d) { exempt.push_back("resume by " + d->getName()); });
    kept->addComponent(component);
    kept->schedule([&](float) { ++keptTicks; }, 0, "tick");
    scene_->addChild(kept);
    frame();
    ASSERT_EQ(sceneTicks, 1);

    auto a = make("A");
    auto b = make("B");
    a->show(Dialog::TopLevel);
    EXPECT_EQ(level(), 1u);
    EXPECT_EQ(a->getDialogLevel(), 1u);
    EXPECT_EQ(a->getContainer()->getParent(), scene_.get());
    EXPECT_EQ(a->getContainer()->getLocalZOrder(), Dialog::ContainerLocalZOrder);
    EXPECT_TRUE(ticking->isPaused());
    EXPECT_FALSE(a->isActive()) << "the finisher runs on the next frame, never inside show()";
    frame();
    EXPECT_TRUE(a->isActive());

    b->show(Dialog::TopLevel);
    frame();
    EXPECT_EQ(level(), 2u);
    EXPECT_EQ(b->getContainer()->getParent(), a->getContainer())
        << "dialogs nest container in container";
    EXPECT_TRUE(a->isPaused());
    EXPECT_FALSE(b->isPaused());
    EXPECT_EQ(DialogManager::getInstance()->getDialog(1), a.get());
    EXPECT_EQ(DialogManager::getInstance()->getDialog(2), b.get());
    EXPECT_EQ(DialogManager::getInstance()->getTopDialog(), b.get());

    advance(0.5f);
    EXPECT_EQ(sceneTicks, 1) << "the scene below the dialogs is paused";
    EXPECT_GT(keptTicks, 20);

    b->hide();
    frame();
    EXPECT_EQ(level(), 1u);
    EXPECT_EQ(b->getContainer(), nullptr) << "the container is detached and released";
    // Closing B resumes only what B had paused: A runs again while the scene stays paused under A.
    EXPECT_FALSE(a->isPaused());
    EXPECT_TRUE(ticking->isPaused());
    a->hide();
    frame();
    EXPECT_EQ(level(), 0u);
    EXPECT_FALSE(ticking->isPaused());
    frame();
    EXPECT_EQ(sceneTicks, 2);
    // Only A's opening and closing reach the exempt node. It sits in the scene, which A has
    // already paused, and B stacks on A without a further notice.
    EXPECT_EQ(exempt, (Journal{"pause by A", "resume by A"}));
    EXPECT_EQ(journal_, (Journal{"A will show", "A did show", "B will show", "B did show",
                                 "B will hide", "B did hide", "A will hide", "A did hide"}));
}

TEST_F(DialogManagerTest, RequestsDuringATransitionAreReplayedInOrder) {
    auto a = make("A", 0.5f);
    auto b = make("B", 0.2f, 0.2f);
    // A opens until about 0.5 s, B then opens until about 0.7 s and closes until about 0.9 s. The
    // checks below come just after 0.5, 0.75 and 1 s, one in each stage.
    a->show(Dialog::TopLevel);
    frame();
    auto* tree = DialogManager::getInstance()->getCurrentTree();
    ASSERT_TRUE(tree->isLocked());
    // While A opens: B is shown and closed again; the second close is a duplicate.
    b->show(Dialog::TopLevel);
    b->hide();
    b->hide();
    // The queue holds B's push and a single pop. Neither has touched the stack yet, hence level 1
    // and no journal entry for B.
    EXPECT_EQ(tree->getCommandQueue().size(), 2u);
    EXPECT_EQ(level(), 1u);
    EXPECT_EQ(journal_, (Journal{"A will show"}));

    advance(0.5f);
    EXPECT_EQ(journal_, (Journal{"A will show", "A did show", "B will show"}));
    EXPECT_EQ(level(), 2u) << "the push runs right after A's finisher, on top of A";
    advance(0.25f);
    EXPECT_EQ(journal_,
              (Journal{"A will show", "A did show", "B will show", "B did show", "B will hide"}));
    advance(0.25f);
    EXPECT_EQ(level(), 1u);
    EXPECT_TRUE(tree->getCommandQueue().empty());
    EXPECT_FALSE(tree->isLocked());
    EXPECT_EQ(journal_.back(), "B did hide");
}

TEST_F(DialogManagerTest, APopOfADialogBelowTheTopWaitsForTheOnesAbove) {
    auto a = make("A");
    auto b = make("B");
    a->show(Dialog::TopLevel);
    b->show(Dialog::TopLevel);
    advance(0.1f);
    ASSERT_EQ(level(), 2u);
    // A is not on top, so its pop stays pending and the level remains 2 until B's own pop has been
    // carried out.
    a->hide();
    advance(0.1f);
    EXPECT_EQ(level(), 2u);
    b->hide();
    advance(0.1f);
    EXPECT_EQ(level(), 0u) << "A's pop ran once B was gone";
}

TEST_F(DialogManagerTest, AnExplicitLevelWaitsUntilItIsTheNextOne) {
    auto a = make("A");
    auto b = make("B");
    // With nothing open the next level is 1, so a push to level 2 has to wait. Showing A at 1
    // makes 2 the next one and lets B in.
    b->show(2);
    frame();
    EXPECT_EQ(level(), 0u);
    a->show(1);
    advance(0.1f);
    EXPECT_EQ(level(), 2u);
    EXPECT_EQ(DialogManager::getInstance()->getDialog(2), b.get());
}

TEST_F(DialogManagerTest, TheBackKeyReachesOnlyTheTopDialog) {
    scene_->setName("scene");
    listenForBack(scene_);
    auto a = make("A");
    auto b = make("B");
    listenForBack(a);
    listenForBack(b);
    a->show(Dialog::TopLevel);
    b->show(Dialog::TopLevel);
    advance(0.1f);
    back();
    back();  // B is closing: the key stops there, inactive or not
    advance(0.1f);
    // B is gone by now, so the third press goes to A; with A closed as well, the fourth reaches
    // the scene.
    back();
    advance(0.1f);
    back();
    EXPECT_EQ(journal_, (Journal{"A will show", "A did show", "B will show", "B did show", "B back",
                                 "B will hide", "B back", "B did hide", "A back", "A will hide",
                                 "A did hide", "scene back"}));
}

TEST_F(DialogManagerTest, AnOutsideTapClosesOnlyAnActiveDialog) {
    auto a = make("A", 0.3f);
    a->show(Dialog::TopLevel);
    frame();
    tap({10, 10});  // outside, while A still opens
    advance(0.4f);
    EXPECT_EQ(level(), 1u);
    ASSERT_TRUE(a->isActive());
    tap({240, 160});  // inside
    advance(0.1f);
    EXPECT_EQ(level(), 1u);
    tap({10, 10});
    EXPECT_FALSE(a->isActive()) << "closing starts at once";
    advance(0.1f);
    EXPECT_EQ(level(), 0u);
}

TEST_F(DialogManagerTest, TouchesReachTheTopDialogsChildrenOnly) {
    int clicksBelow = 0;
    auto button = Widget::create();
    button->setContentSize({480, 320});
    button->setAnchorPoint({0, 0});
    button->setTouchEnabled(true);
    button->addClickEventListener([&](Ref*) { ++clicksBelow; });
    scene_->addChild(button);
    auto a = make("A");
    a->setTouchEnabled(false);  // a dialog that ignores outside taps
    int clicksInside = 0;
    auto inside = Widget::create();
    inside->setContentSize({40, 40});
    // At (50, 50) in the 100 x 100 dialog, whose centre is the window's, the widget lies under the
    // tap at (240, 160) but not under the one at (10, 10).
    inside->setPosition(50, 50);
    inside->setTouchEnabled(true);
    inside->addClickEventListener([&](Ref*) { ++clicksInside; });
    a->addChild(inside);
    a->show(Dialog::TopLevel);
    advance(0.1f);
    tap({240, 160});
    tap({10, 10});
    EXPECT_EQ(clicksInside, 1);
    EXPECT_EQ(clicksBelow, 0) << "the scene below is paused";
}

TEST_F(DialogManagerTest, ReplacingTheSceneWithDialogsOpenErasesItsTree) {
    bool sceneGone = false;
    struct Watched : Scene {
        bool* gone = nullptr;
        ~Watched() override {
            if (gone) {
                *gone = true;
            }
        }
    };
    RefPtr<Watched> first(new Watched());
    first->init();
    first->gone = &sceneGone;
    director_->replaceScene(first);
    frame();
    // The fixture's reference has to go, or the test itself would keep the replaced scene alive
    // and its destructor would not run.
    scene_ = nullptr;
    auto a = make("A");
    auto b = make("B", 1.0f);
    // A raw pointer just for comparing addresses: the test gives up its own references below, so
    // that it does not hold the dialogs once the scene goes.
    Dialog* weakA = a.get();
    a->show(Dialog::TopLevel);
    frame();
    b->show(Dialog::TopLevel);  // still opening when the scene goes
    a = nullptr;
    b = nullptr;
    frame();
    ASSERT_EQ(DialogManager::getInstance()->getTopDialog(),
              DialogManager::getInstance()->getDialog(2));
    EXPECT_EQ(DialogManager::getInstance()->getDialog(1), weakA);

    auto second = Scene::create();
    director_->replaceScene(second);
    first = nullptr;
    frame();
    frame();
    EXPECT_TRUE(sceneGone) << "the old scene, its tree and its dialogs are released";
    EXPECT_EQ(level(), 0u);
    EXPECT_EQ(DialogManager::getInstance()->getTreeCount(), 1u);
    auto c = make("C");
    c->show(Dialog::TopLevel);
    frame();
    EXPECT_EQ(level(), 1u);
    EXPECT_EQ(c->getContainer()->getParent(), second.get());
}

TEST_F(DialogManagerTest, ATransitionDestroyedBeforeItsEndStillUnlocksTheTree) {
    auto a = make("A", 1.0f);
    auto b = make("B");
    a->show(Dialog::TopLevel);
    b->show(Dialog::TopLevel);
    frame();
    auto* tree = DialogManager::getInstance()->getCurrentTree();
    ASSERT_TRUE(tree->isLocked());
    // Cuts A's one-second opening short. No frame follows before the checks, so the lock must pass
    // from A to B within this very call.
    a->getActionNode()->stopAllActions();
    EXPECT_EQ(tree->getLockingDialog(), b.get()) << "A let go of the lock and B's waiting push ran";
    EXPECT_EQ(level(), 2u);
}

TEST_F(DialogManagerTest, LevelsOutOfRangeAnswerNone) {
    auto* manager = DialogManager::getInstance();
    EXPECT_EQ(manager->getDialog(Dialog::TopLevel), nullptr);
    EXPECT_EQ(manager->getDialog(1), nullptr);
    auto a = make("A");
    a->show(Dialog::TopLevel);
    frame();
    // Levels count from 1, so with one dialog open 0 and 2 are out of range just like 99.
    for (unsigned level : {0u, 2u, 99u}) {
        EXPECT_EQ(manager->getDialog(level), nullptr) << level;
    }
    EXPECT_EQ(manager->getDialog(1), a.get());
    EXPECT_EQ(manager->getDialog(Dialog::TopLevel), a.get());
}

TEST_F(DialogManagerTest, ClosingADialogThatIsNotOpenChangesNothing) {
    auto a = make("A");
    a->hide();
    EXPECT_TRUE(DialogManager::getInstance()->getCurrentTree()->getCommandQueue().empty());
    a->show(Dialog::TopLevel);
    a->show(Dialog::TopLevel);  // twice: still one dialog
    advance(0.1f);
    EXPECT_EQ(level(), 1u);
}

TEST_F(DialogManagerTest, CallbacksRunByPriorityThenInTheOrderAdded) {
    auto d = Dialog::create();
    d->setContentSize({10, 10});
    std::vector<int> order;
    // The pushed numbers are only markers; the last argument is the priority. Lower priorities run
    // first, and the markers 1 and 10 share priority 1, so they keep the order of adding.
    d->addDialogDidShowCallback([&](Dialog*) { order.push_back(1); }, 1);
    d->addDialogDidShowCallback([&](Dialog*) { order.push_back(0); }, 0);
    d->addDialogDidShowCallback([&](Dialog*) { order.push_back(10); }, 1);
    d->addDialogDidShowCallback([&](Dialog*) { order.push_back(-1); }, -1);
    d->show(Dialog::TopLevel);
    frame();
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1, 10}));
}

TEST_F(DialogManagerTest, ShowFitsTheDialogToTheWindow) {
    struct Case {
        Size window;
        Size content;
        float ratio;
        float scale;
    };
    // Where fitting applies, the scale is the ratio times the smaller of window / content over
    // both axes. In the second row the content already fills 0.7 of the window, so 0.7 x 1.4286 =
    // 1. The third has 4.8 and 0.32; the last has 0.48 and 0.32, both under 0.7, and keeps its
    // scale.
    const Case cases[] = {
        {{1280, 720}, {800, 600}, 0.68f, 0.816f},  // 0.68 x min(1.6, 1.2)
        {{480, 320}, {336, 224}, 0.7f, 1.0f},
        {{480, 320}, {100, 1000}, 0.7f, 0.7f * 0.32f},  // one side too big: still fitted
        {{480, 320}, {1000, 1000}, 0.7f, 1.0f},         // both below the ratio: left alone
    };
    for (const Case& c : cases) {
        // Has to precede show(), which takes the scale and the container's size from the window;
        // both are checked below without a frame in between.
        director_->setDesignResolutionSize(c.window, ResolutionPolicy::ExactFit);
        auto d = Dialog::create();
        d->setContentSize(c.content);
        d->setFitRatio(c.ratio);
        d->show(Dialog::TopLevel);
        EXPECT_NEAR(d->getScale(), c.scale, 1e-4) << c.content.width << "x" << c.content.height;
        EXPECT_EQ(d->getContainer()->getContentSize(), c.window);
        d->hide();
        advance(0.1f);
    }
}

}  // namespace
