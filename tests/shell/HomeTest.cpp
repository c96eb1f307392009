/*
 * Checks the home screen from the launch screen that leads to it through to the dialogs it opens,
 * and what it does with the stored chips, leave penalty, gift and stake. Most tests store a state
 * first, let home arrive through its fade and then look for it in the running scene or at the top
 * dialog. Arriving has effects of its own, since it charges the penalty and may offer the daily
 * gift, so tests about other things mark the gift as collected beforehand. The last part reads the
 * records kept by the deals, first directly and then through their dialog.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "NodeBoxes.h"
#include "RecordingAudioEngine.h"
#include "ShellTest.h"
#include "app/AppDelegate.h"
#include "audio/AudioFactory.h"
#include "common/BackgroundSprite.h"
#include "common/ConfigurationCheck.h"
#include "common/SceneFlow.h"
#include "common/TextDialog.h"
#include "components/Records.h"
#include "interfaces/home-scene/HomeScene.h"
#include "interfaces/home-scene/layer/BettingDialog.h"
#include "interfaces/home-scene/layer/DailyRewardDialog.h"
#include "interfaces/home-scene/layer/MoneyDialog.h"
#include "interfaces/home-scene/layer/RecordsDialog.h"
#include "interfaces/launch-scene/LaunchScene.h"
#include "services/ServiceLocator.h"
#include "services/WebService.h"

using namespace rokka;

namespace {

class HomeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The launch screen reaches home through this opener, so the real one is installed, while
        // starting a game is only counted.
        SceneFlow::setHomeOpener([] { return HomeScene::openScene(); });
        SceneFlow::setNewGameOpener([this] {
            ++newGames_;
            return true;
        });
    }
    void TearDown() override {
        // These openers outlive the test, and the second one points to this fixture, so both are
        // emptied before it goes.
        SceneFlow::setHomeOpener({});
        SceneFlow::setNewGameOpener({});
        ShellTest::TearDown();
    }
    // The screen of the running scene, when it is a T.
    template <class T>
    T* running() {
        // The screen is a direct child of the running scene, not the scene itself, so it is
        // searched for by type. Null means that no scene runs or that another screen is up, which
        // lets a test also check that a screen has gone.
        platform::Scene* scene = director_->getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (platform::Node* child : scene->getChildren()) {
            if (auto* screen = dynamic_cast<T*>(child)) {
                return screen;
            }
        }
        return nullptr;
    }
    // Home after its fade, the gift and the notices left to the test.
    HomeScene* arrive(float seconds = 0.7f) {
        // EXPECT rather than ASSERT, because a googletest ASSERT can only leave a function that
        // returns nothing. Home may therefore be null, and callers that go on to use it check
        // first.
        EXPECT_TRUE(HomeScene::openScene());
        run(seconds);
        return running<HomeScene>();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            director_->mainLoop(0.05f);
        }
    }
    // No gift on offer, so arrivals show only what the test is about.
    void giftCollectedJustNow() {
        // The three values work together: the dialog is no longer new, one gift is counted, and it
        // was taken at the test clock's start, so the 24 hours have only just begun.
        zu::set<data::DailyRewardNeverOpened>(false);
        zu::set<data::DailyRewardCount>(1);
        zu::set<data::LastDailyRewardTime>(kStart);
    }
    zu::dialog::Dialog* top() {
        auto* manager = zu::dialog::DialogManager::getInstance();
        return manager->getDialog(manager->getTopDialogLevel());
    }

    int newGames_ = 0;
};

TEST_F(HomeTest, TheLaunchScreenGivesWayToHomeAfterTwoSeconds) {
    ASSERT_TRUE(LaunchScene::openScene());
    run(0.1f);
    ASSERT_TRUE(running<LaunchScene>());
    // 0.1 s and 1.8 s make 1.9 s, just under the limit. The next run crosses 2 s and then covers
    // the fade.
    run(1.8f);
    EXPECT_TRUE(running<LaunchScene>()) << "not before 2 s";
    run(0.2f + HomeScene::kFadeSeconds + 0.1f);
    EXPECT_TRUE(running<HomeScene>());
    EXPECT_FALSE(running<LaunchScene>());
}

TEST_F(HomeTest, TheLeavePenaltyIsChargedOnceAndShown) {
    struct Case {
        std::int64_t penalty, chips, after;
        bool notice;
        std::int64_t shown;
    };
    // Penalty 1'000'000 against 100'000 chips takes 100'000, leaves 0 and names 100'000. Penalty
    // 5'000 against no chips takes nothing and so brings no notice.
    const Case cases[] = {
        // Never below zero, and the notice names only what was taken.
        {1'000'000, 100'000, 0, true, 100'000},
        {50'000, 30'000, 0, true, 30'000},
        {2'000, 10'000, 8'000, true, 2'000},
        {0, 10'000, 10'000, false, 0},
        {5'000, 0, 0, false, 0},
    };
    // The gift on offer would open a dialog of its own, and top() might then not find the notice.
    giftCollectedJustNow();
    for (const Case& c : cases) {
        zu::set<data::LeavePenalty>(c.penalty);
        setChips(c.chips);
        HomeScene* home = arrive();
        ASSERT_TRUE(home);
        EXPECT_EQ(chips(), c.after) << c.penalty;
        // The penalty is cleared even when the chips did not cover it, so the rest is not carried
        // over to the next arrival.
        EXPECT_EQ(zu::get<data::LeavePenalty>(), 0);
        auto* notice = dynamic_cast<TextDialog*>(top());
        EXPECT_EQ(notice != nullptr, c.notice) << c.penalty;
        if (notice != nullptr) {
            const std::string said = notice->getDescription()->getString();
            EXPECT_NE(said.find(formatMoney(c.shown, false)), std::string::npos) << said;
            // The full penalty may be missing from the text only where less was taken, as with
            // 30'000 out of 50'000. Where both are equal it is the very amount looked for above.
            if (c.shown != c.penalty) {
                EXPECT_EQ(said.find(formatMoney(c.penalty, false)), std::string::npos) << said;
            }
        }
        EXPECT_EQ(home->getMoneyLabel()->getString(), formatMoney(c.after, false));
        // The next round must find its own notice on top, or none, and not this one.
        zu::dialog::DialogManager::destroyInstance();
    }
}

TEST_F(HomeTest, PlayingAtOnceStillChargesThePenaltyExactlyOnce) {
    giftCollectedJustNow();
    zu::set<data::LeavePenalty>(5'000);
    setChips(100'000);
    ASSERT_TRUE(HomeScene::openScene());
    // The fade ends and play is pressed before the notice's delay runs out:
    // the play path stops every running action of the scene.
    run(HomeScene::kFadeSeconds + 0.05f);
    HomeScene* home = running<HomeScene>();
    ASSERT_TRUE(home);
    home->onPlayButtonPressed();
    run(0.5f);
    // 100'000 - 5'000: the charge must neither get lost when play stops the scene's actions nor be
    // made a second time.
    EXPECT_EQ(chips(), 95'000);
    EXPECT_EQ(zu::get<data::LeavePenalty>(), 0);
    // The next arrival finds nothing left to charge.
    zu::dialog::DialogManager::destroyInstance();
    arrive();
    EXPECT_EQ(chips(), 95'000);
}

TEST_F(HomeTest, PlayOpensTheBettingDialogOrTheMoneyDialog) {
    giftCollectedJustNow();
    // The lowest stake, 2'000, is the border: one chip less leads to the free chips, and exactly
    // that many is enough to play.
    const std::pair<std::int64_t, bool> cases[] = {{1'999, false}, {2'000, true}};
    for (auto [balance, betting] : cases) {
        setChips(balance);
        HomeScene* home = arrive();
        tapOn(home->getPlayButton());
        run(0.4f);
        EXPECT_EQ(dynamic_cast<BettingDialog*>(top()) != nullptr, betting) << balance;
        EXPECT_EQ(dynamic_cast<MoneyDialog*>(top()) != nullptr, !betting) << balance;
        home->onContinueButtonPressed();
        zu::dialog::DialogManager::destroyInstance();
    }
}

TEST_F(HomeTest, TheStakeChosenInTheBettingDialogShowsOnHomeAtOnce) {
    giftCollectedJustNow();
    setChips(150'000);
    // Starting at level 0 makes the later 2 a real change on the slider.
    zu::set<data::BettingLevel>(0u);
    HomeScene* home = arrive();
    ASSERT_TRUE(home);
    // The node is kept across the dialog on purpose: this same slider has to follow the new level,
    // without home being opened again.
    BettingNode* stake = home->getBettingNode();
    ASSERT_TRUE(stake);
    tapOn(home->getPlayButton());
    run(0.4f);
    auto* betting = dynamic_cast<BettingDialog*>(top());
    ASSERT_TRUE(betting);
    betting->onLevelButtonPressed(2);
    back();
    run(0.4f);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_EQ(stake->getSlider()->getPercent(), 2);
    EXPECT_EQ(stake->getBettingText()->getString(), "20K");
    // A level the chips do not cover stays lowered to what they do.
    zu::set<data::BettingLevel>(5u);
    // 150'000 chips would also pay for level 3 at 100'000, yet the slider keeps the 2 it had: a
    // stored level out of reach does not move it.
    EXPECT_EQ(stake->getSlider()->getPercent(), 2);
    EXPECT_EQ(stake->getBettingText()->getString(), "20K");
}

TEST_F(HomeTest, TheTopRowButtonsShareOneSizeAndOneLine) {
    giftCollectedJustNow();
    HomeScene* home = arrive();
    ASSERT_TRUE(home);
    std::vector<platform::Rect> boxes;
    for (const char* name : {"leaderboard", "statistics", "settings", "sound"}) {
        platform::Node* button = nullptr;
        // The button is found by its name anywhere below home, so moving it to another parent does
        // not break the test, while renaming it does.
        zu::doRecursively(home, [&](platform::Node* node) {
            if (node->getName() == name) {
                button = node;
            }
        });
        ASSERT_TRUE(button) << name;
        // World boxes take in the scale of every parent, so buttons are compared by the size they
        // have on the screen and not by their pictures.
        boxes.push_back(worldBox(*button));
    }
    // Every box is held against the first one; within half a point each, no two can differ by more
    // than one.
    for (const platform::Rect& box : boxes) {
        EXPECT_NEAR(box.size.width, boxes.front().size.width, 0.5f) << describe(box);
        EXPECT_NEAR(box.size.height, boxes.front().size.height, 0.5f) << describe(box);
        EXPECT_NEAR(box.getMidY(), boxes.front().getMidY(), 0.5f) << describe(box);
    }
}

TEST_F(HomeTest, HomeFollowsTheWindowWhenItIsResized) {
    giftCollectedJustNow();
    HomeScene* home = arrive();
    ASSERT_TRUE(home);
    // The same home goes through all three shapes in turn, so each layout has to be worked out
    // anew from the one before, not only from a fresh start.
    for (const platform::Size frame :
         {platform::Size{1920, 1080}, platform::Size{1024, 768}, platform::Size{960, 640}}) {
        director_->setFrameSize(frame);
        run(0.1f);
        const platform::Size window = director_->getVisibleSize();
        EXPECT_EQ(home->getContentSize(), window);
        platform::Node* others = nullptr;
        platform::Node* background = nullptr;
        zu::doRecursively(home, [&](platform::Node* node) {
            // The holder of the widgets is recognised as a direct child of home exactly 480 wide.
            // If that width changes, nothing is found and the check after the search stops the
            // test.
            if (node->getParent() == home && node->getContentSize().width == 480) {
                others = node;
            }
            if (dynamic_cast<BackgroundSprite*>(node) != nullptr) {
                background = node;
            }
        });
        ASSERT_TRUE(others);
        ASSERT_TRUE(background);
        const platform::Rect box = worldBox(*others);
        EXPECT_NEAR(box.getMidX(), window.width / 2, 0.5f) << frame.width;
        EXPECT_NEAR(box.getMidY(), window.height / 2, 0.5f) << frame.width;
        // On a narrow window the part laid out 480 wide has to be scaled down, or it would run out
        // at both sides.
        EXPECT_LE(box.size.width, window.width + 0.5f) << frame.width;
        // The window is the inner box here: the background may be larger than the window but must
        // leave no edge bare.
        EXPECT_TRUE(inside({0, 0, window.width, window.height}, worldBox(*background)))
            << "the background covers the window " << frame.width;
    }
}

TEST_F(HomeTest, TheFirstArrivalOffersTheDailyGiftAndTheLabelFollowsTheChips) {
    setChips(50'000);
    // Stops 0.2 s after the fade, inside the gift's wait of 0.3 s. The next run carries it past
    // the end of that wait.
    HomeScene* home = arrive(HomeScene::kFadeSeconds + 0.2f);
    ASSERT_TRUE(home);
    EXPECT_EQ(openDialogs(), 0u) << "the gift waits 0.3 s";
    run(0.3f);
    auto* gift = dynamic_cast<DailyRewardDialog*>(top());
    ASSERT_TRUE(gift);
    run(0.8f);
    gift->onRecieveButtonPressed();
    // No frame is run between collecting and reading, so the label has to follow the change of
    // chips itself: 50'000 and the first gift of 50'000 make 100K.
    EXPECT_EQ(home->getMoneyLabel()->getString(), "100K") << "at once, from the dialog on top";
    setChips(1'500);
    EXPECT_EQ(home->getMoneyLabel()->getString(), "1.5K");
}

TEST_F(HomeTest, AConfigurationAnswerIsCheckedOnceWhileHomeIsUp) {
    giftCollectedJustNow();
    std::vector<std::string> notices;
    ConfigurationCheck::setNoticeOpener(
        [&](const ConfigurationCheck::Notice& notice) { notices.push_back(notice.message); });
    ASSERT_TRUE(arrive());
    // The answer is built by hand and passed straight to the handler, so no request has to be
    // sent.
    platform::HttpResponse answer;
    answer.succeeded = true;
    answer.statusCode = 200;
    const std::string text =
        R"({"Code": -1, "Message": "Maintenance tonight", "Url": "https://example.com/"})";
    answer.body.assign(text.begin(), text.end());
    WebService::gI()->onVerify(answer);
    // Comparing the whole list checks the count along with the text: a second notice for the same
    // answer would fail here.
    EXPECT_EQ(notices, std::vector<std::string>{"Maintenance tonight"});
    // The opener refers to the local list, so it is removed before the list goes out of scope.
    ConfigurationCheck::setNoticeOpener({});
}

// What a node shows: where it stands and how it is tinted, for every node of
// a subtree, the pictures a widget is made of (a slider's thumb) included.
struct NodeLook {
    const platform::Node* node;
    // The transform to the world includes every parent, so a node that stands still inside a
    // moving one still counts as moved. The displayed opacity and colour are taken for the same
    // reason.
    platform::Affine toWorld;
    std::uint8_t opacity;
    platform::Color3B color;
    bool visible;

    // The numbers are compared exactly and without slack: a node left alone gives the same values
    // again, and even the faintest pulse has to show. Comparing the pointers also catches a node
    // that was replaced or changed its place in the order.
    bool operator==(const NodeLook& o) const {
        const platform::Affine& a = toWorld;
        const platform::Affine& b = o.toWorld;
        return node == o.node && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d &&
               a.tx == b.tx && a.ty == b.ty && opacity == o.opacity && color.r == o.color.r &&
               color.g == o.color.g && color.b == o.color.b && visible == o.visible;
    }
};

void collectLooks(const platform::Node* node, std::vector<NodeLook>& looks) {
    // Hidden nodes are recorded too, with their flag, so a node that appears or vanishes between
    // two snapshots makes a difference.
    looks.push_back({node, node->getNodeToWorldTransform(), node->getDisplayedOpacity(),
                     node->getDisplayedColor(), node->isVisible()});
    node->forEachChildInDrawOrder([&looks](platform::Node* child) { collectLooks(child, looks); });
}

std::vector<NodeLook> looksOf(const platform::Node* root) {
    std::vector<NodeLook> looks;
    collectLooks(root, looks);
    return looks;
}

// Once its entrance has ended and its decorations rest, home for a player
// who has the day's gift draws nothing, as the waiting table does.
TEST_F(HomeTest, HomeLeftAloneDrawsNothing) {
    giftCollectedJustNow();
    ASSERT_TRUE(arrive());
    // Waits out the time after which decorations come to rest, and 8 s more for the entrance
    // before it.
    run(platform::Director::kDecorationRestSeconds + 8);
    ASSERT_EQ(openDialogs(), 0u);
    int drawn = 0;
    // Two seconds at 60 frames a second. Each frame that was not skipped counts, so a single late
    // redraw is enough to fail.
    for (int frame = 0; frame < 120; ++frame) {
        director_->mainLoop(1.0f / 60);
        drawn += renderer_->getLastFrameStats().skipped ? 0 : 1;
    }
    EXPECT_EQ(drawn, 0);
}

// Under the day's gift, home stands still: its stake slider's pulse and the
// logo's light wait for the dialog to close.
TEST_F(HomeTest, NothingBehindTheGiftMoves) {
    HomeScene* home = arrive(HomeScene::kFadeSeconds + 0.2f);
    ASSERT_TRUE(home);
    // The gift opens after its short wait and needs time to land. Taken sooner, the first snapshot
    // could still catch home before it stands still.
    run(1.5f);
    ASSERT_TRUE(dynamic_cast<DailyRewardDialog*>(top()));
    // Only the tree below home is recorded, and the 2 s that follow give a pulse or a passing
    // light time to show itself.
    const std::vector<NodeLook> before = looksOf(home);
    run(2);
    EXPECT_TRUE(before == looksOf(home));
}

TEST_F(HomeTest, TheBackgroundStopsTheFrameLoopAndPausesTheMusic) {
    // Installed before the audio is created, so that the calls made through it end up in the
    // engine's list.
    auto* engine = RecordingAudioEngine::install();
    ServiceLocator::registerAudio(AudioFactory::create(1));
    ServiceLocator::getAudio()->playBackgroundMusic(BackgroundMusic::Background);
    AppDelegate app({}, {}, {});
    app.onEnteredBackground();
    EXPECT_FALSE(director_->isAnimating());
    EXPECT_NE(std::find(engine->calls.begin(), engine->calls.end(), "pauseMusic"),
              engine->calls.end());
    // Music turned off meanwhile stays paused on the way back.
    zu::set<data::BackgroundMusicEnabled>(false);
    // The list is emptied so that the search below sees only what coming back to the foreground
    // has caused.
    engine->calls.clear();
    app.onEnteringForeground();
    EXPECT_TRUE(director_->isAnimating());
    EXPECT_EQ(std::find(engine->calls.begin(), engine->calls.end(), "resumeMusic"),
              engine->calls.end());
    // The audio service goes before the engine it plays through, the reverse of the order in which
    // they were set up.
    ServiceLocator::deregisterAudio();
    RecordingAudioEngine::uninstall();
}

}  // namespace

namespace {

// The trophy opens the player's own records, which the deals keep: the best
// win and the biggest stake of a won deal, the longest run of wins (a loss
// ends the current run, not the record), the deals at each difficulty.
TEST_F(HomeTest, TheTrophyShowsTheRecordsTheDealsKept) {
    // The order matters for the runs: two wins make 2, the loss ends them and the last win starts
    // again at 1. The best win (60'000) and the biggest stake won (100'000) come from different
    // deals, so neither can stand in for the other.
    const DealRecord deals[] = {
        {3, 20'000, 60'000, true},
        {3, 100'000, 40'000, true},
        {6, 5'000, -15'000, false},
        {3, 2'000, 2'000, true},
    };
    for (const DealRecord& deal : deals) {
        recordDeal(deal);
    }
    // Reopening the store makes the records come from what was saved, as after a new launch.
    store_->reopen();
    const Records records = readRecords();
    EXPECT_EQ(records.bestWin, 60'000);
    EXPECT_EQ(records.biggestStakeWon, 100'000);
    EXPECT_EQ(records.longestWinStreak, 2u);
    EXPECT_EQ(records.winStreak, 1u);
    EXPECT_EQ(dealsAtDifficulty(3), 3u);
    EXPECT_EQ(dealsAtDifficulty(6), 1u);
    // A difficulty that was not played reads as 0.
    EXPECT_EQ(dealsAtDifficulty(1), 0u);

    giftCollectedJustNow();
    HomeScene* home = arrive();
    ASSERT_TRUE(home);
    home->onButtonLeaderboardPressed();
    run(0.4f);
    auto* shown = dynamic_cast<RecordsDialog*>(top());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getRecordCount(), 3u);
    ASSERT_EQ(shown->getDealCount(), 6u);
    const auto text = [](platform::Node* node) {
        // The getters return plain nodes, and this cast does not check them, so the value nodes
        // have to be text widgets.
        return static_cast<platform::Text*>(node)->getString();
    };
    EXPECT_EQ(text(shown->getRecordValue(0)), formatChips(60'000, false));
    EXPECT_EQ(text(shown->getRecordValue(1)), "2");
    EXPECT_EQ(text(shown->getRecordValue(2)), formatChips(100'000, false));
    // Rows count from 0 and difficulties from 1: row 2 holds the three deals at difficulty 3, and
    // row 5 the one at difficulty 6.
    EXPECT_EQ(text(shown->getDealValue(2)), "3");
    EXPECT_EQ(text(shown->getDealValue(5)), "1");
}

}  // namespace
