// The table's buttons around play, on the shell's fixture (a GL context, the
// game's layouts, a data store of its own, a manual clock).

#include <gtest/gtest.h>

#include "ScriptedAdsPlugin.h"
#include "ShellTest.h"
#include "TableBoxes.h"
#include "ZUButton.h"
#include "common/InfoDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualLabel.h"
#include "engine/core/ControllerManager.h"
#include "interfaces/game-scene/DebugPanel.h"
#include "interfaces/game-scene/GameScene.h"
#include "interfaces/game-scene/GameSceneLoaders.h"
#include "interfaces/game-scene/TableDriver.h"
#include "services/GoogleAds.h"

using namespace rokka;

namespace {

using rokka_test::dropAds;
using rokka_test::ScriptedAdsPlugin;
using rokka_test::useScriptedAds;

class TableButtonsTest : public ShellTest {
protected:
    void TearDown() override {
        dropAds();
        ShellTest::TearDown();
    }
    InfoDialog* topInfo() {
        auto* manager = zu::dialog::DialogManager::getInstance();
        return dynamic_cast<InfoDialog*>(manager->getDialog(manager->getTopDialogLevel()));
    }
    // The lucky star asked and answered yes.
    void askForTheStar(GameScene& table) {
        table.onLuckyStarButtonPressed();
        advance(0.4f);
        InfoDialog* ask = topInfo();
        ASSERT_NE(ask, nullptr);
        ASSERT_EQ(ask->getButtonCount(), 2u);
        tapOn(ask->getButton(0));
        advance(0.5f);
    }
};

// Codes 75 (reward earned) then 74 (closed) double the next win; 74 alone
// is a cancelled video; with house ads off the player is told there is none.
TEST_F(TableButtonsTest, TheLuckyStarDoublesOnlyAVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool ads;
        std::vector<int> codes;
        bool doubled;
        const char* notice;
    };
    const Case cases[] = {
        {"75 then 74",
         true,
         {GoogleAds::kRewardEarned, GoogleAds::kRewardedClosed},
         true,
         "lucky_star_success"},
        {"74 alone", true, {GoogleAds::kRewardedClosed}, false, "info_dialog_ads_cancelled"},
        {"ads off", false, {}, false, "info_dialog_no_ads"},
    };
    for (const Case& c : cases) {
        zu::set<data::DoubleWinnings>(false);
        ScriptedAdsPlugin* plugin = useScriptedAds(c.ads);
        platform::RefPtr<GameScene> table = GameScene::create();
        ASSERT_TRUE(table);
        scene_->addChild(table);
        askForTheStar(*table);
        if (c.ads) {
            ASSERT_NE(plugin, nullptr) << c.name;
            EXPECT_EQ(plugin->shown, 1) << c.name;
            for (int code : c.codes) {
                plugin->send(code);
            }
        }
        advance(0.6f);
        EXPECT_EQ(zu::get<data::DoubleWinnings>(), c.doubled) << c.name;
        EXPECT_TRUE(showsKey(scene_, c.notice)) << c.name;
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
    }
}

// A press within two whole seconds of the last accepted one is ignored.
TEST_F(TableButtonsTest, ContinueIgnoresAPressTooSoonAfterTheLast) {
    useScriptedAds(false);
    platform::RefPtr<GameScene> table = GameScene::create();
    ASSERT_TRUE(table);
    scene_->addChild(table);
    const struct {
        std::int64_t advanceSeconds;
        unsigned accepted;
    } presses[] = {{0, 1}, {0, 1}, {1, 1}, {1, 2}, {1, 2}, {5, 3}};
    for (const auto& press : presses) {
        clock_.advanceSeconds(static_cast<double>(press.advanceSeconds));
        table->onContinueButtonPressed();
        EXPECT_EQ(table->getAcceptedContinuePresses(), press.accepted)
            << "after " << press.advanceSeconds << " s more";
    }
}

// The driver pumps the engine on the table's own frames: while a dialog
// covers the table no event is heard and the engine's clock stands still, so
// no computer moves behind the settings; closing it lets the clock run on.
TEST_F(TableButtonsTest, TheEngineStandsStillWhileADialogCoversTheTable) {
    useScriptedAds(false);
    platform::RefPtr<GameScene> table = openGameSceneLayout<GameScene>("game-scene/GameScene");
    ASSERT_TRUE(table);
    scene_->addChild(table);
    // The first deal is dealt, then the pump runs.
    for (int frame = 0; frame < 60 * 20 && !table->getDriver()->isPumping(); ++frame) {
        advance(1.0f / 60);
    }
    ASSERT_TRUE(table->getDriver()->isPumping());
    auto& scheduler = engine_rokka::core::ControllerManager::getInstance().getScheduler();
    bool ran = false;
    scheduler.scheduleOnce(
        "dialog_probe", [&ran](std::int64_t) { ran = true; }, 200);
    platform::RefPtr<InfoDialog> dialog = InfoDialog::openNode();
    ASSERT_TRUE(dialog);
    dialog->setContent("lucky_star_hint");
    dialog->addButton("info_dialog_no", nullptr);
    dialog->show(zu::dialog::Dialog::TopLevel);
    advance(1.0f);
    EXPECT_FALSE(ran) << "the engine ran under the dialog";
    dialog->hide();
    advance(1.0f);
    EXPECT_TRUE(ran) << "the engine stayed stopped once the dialog closed";
    scheduler.unschedule("dialog_probe");
    zu::dialog::DialogManager::destroyInstance();
    scene_->removeAllChildren();
}

// Every worded button of the table, the debug panel's included, keeps its
// words inside its picture in both languages, clear of the capsule's round
// ends (the middle 90 % of its width, as the worded buttons shrink to): the
// debug button with its longer caption too, once pressed.
TEST_F(TableButtonsTest, EveryButtonKeepsItsWordsInside) {
    useScriptedAds(false);
    for (Language language : {Language::Vietnamese, Language::English}) {
        LanguageSwitcher::getInstance()->changeLanguage(language);
        platform::RefPtr<GameScene> table = openGameSceneLayout<GameScene>("game-scene/GameScene");
        ASSERT_TRUE(table);
        scene_->addChild(table);
        DebugPanel* panel = table->getDebugPanel();
        ASSERT_NE(panel, nullptr);
        panel->setDebugShown(true);
        advance(0.2f);
        auto check = [&](const char* when) {
            int checked = 0;
            zu::doRecursively(table.get(), [&](platform::Node* node) {
                auto* button = dynamic_cast<zu::ButtonEx*>(node);
                if (button == nullptr || button->getTitleRenderer() == nullptr ||
                    button->getTitleText().empty() || !zu::isActuallyVisible(button)) {
                    return;
                }
                ++checked;
                const platform::Rect words = worldBox(*button->getTitleRenderer());
                platform::Rect face = worldBox(*button);
                face.origin.x += face.size.width * 0.05f;
                face.size.width *= 0.9f;
                // A title that shrinks to fit spans its whole area, which is
                // rounded to whole pixels (half a point): such equal boxes pass.
                EXPECT_TRUE(inside(words, face, 0.25f))
                    << LanguageSwitcher::codeOf(language) << " " << when << ": \""
                    << button->getTitleText() << "\" " << describe(words) << " in "
                    << describe(face);
            });
            EXPECT_GE(checked, 8) << when;
        };
        check("shown");
        panel->onDebugButtonPressed();
        advance(0.1f);
        check("debug on");
        // After a deal: continue, or the way back to the lobby, whose words
        // are a label laid on a blank capsule.
        for (zu::ButtonEx* button : {table->getContinueButton(), table->getGameOverButton()}) {
            ASSERT_NE(button, nullptr);
            button->setVisible(true);
            advance(0.1f);
            platform::Rect face = worldBox(*button);
            face.origin.x += face.size.width * 0.05f;
            face.size.width *= 0.9f;
            int labels = 0;
            zu::doRecursively(button, [&](platform::Node* node) {
                auto* label = dynamic_cast<MultilingualLabel*>(node);
                if (label == nullptr) {
                    return;
                }
                ++labels;
                // Sideways is what runs out; a line's box stands half a point
                // above the capsule, which its glyphs never reach.
                const platform::Rect words = worldBox(*label->getVirtualRenderer());
                EXPECT_TRUE(words.getMinX() + 0.25f >= face.getMinX() &&
                            words.getMaxX() - 0.25f <= face.getMaxX() &&
                            words.getMidY() >= face.getMinY() && words.getMidY() <= face.getMaxY())
                    << LanguageSwitcher::codeOf(language) << ": \"" << label->getString() << "\" "
                    << describe(words) << " in " << describe(face);
            });
            EXPECT_EQ(labels, 1);
            button->setVisible(false);
        }
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
    }
}

}  // namespace
