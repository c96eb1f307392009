/*
 * Plays the shared dialogs the way a player meets them and checks what is left behind. A typical
 * test opens a dialog from its layout, sets content and callbacks, shows it at the top level, then
 * taps, presses back or calls a button handler. Frames are run after show() and again before
 * openDialogs() is read, so that opening and closing have finished. Outcomes also come from
 * counters and vectors the callbacks fill, and from whether the director has ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogsTest.h"
#include "common/AppRateDialog.h"
#include "common/ExitDialog.h"
#include "common/FineNotifyDialog.h"
#include "common/GameLoaders.h"
#include "common/InfoDialog.h"
#include "common/MultilingualButton.h"
#include "common/NotifyDialog.h"
#include "common/TextDialog.h"
#include "common/WaitingDialog.h"
#include "common/WaitingSprite.h"
#include "platform/layout/LayoutReader.h"

using namespace platform;
using namespace rokka;
using zu::dialog::Dialog;

namespace {

using CommonDialogsTest = DialogsTest;

// The button that shows the text of `key`: a multilingual button, or a
// game button with a multilingual label on it.
Widget* buttonWithLabel(Node* root, const std::string& key) {
    Widget* found = nullptr;
    zu::doRecursively(root, [&](Node* n) {
        if (auto* button = dynamic_cast<MultilingualButton*>(n);
            button && button->getKey() == key) {
            found = button;
        } else if (auto* label = dynamic_cast<MultilingualLabel*>(n);
                   label && label->getKey() == key) {
            // The climb starts above the label and stops at the nearest Button, so with a button
            // inside a button the inner one is returned. Once `found` is set the body no longer
            // runs, so a label never replaces an earlier match, while a later MultilingualButton
            // does. With no match the result is null.
            for (Node* p = label->getParent(); p != nullptr && !found; p = p->getParent()) {
                if (auto* b = dynamic_cast<Button*>(p)) {
                    found = b;
                }
            }
        }
    });
    return found;
}

TEST_F(CommonDialogsTest, EveryLayoutBuildsItsDialogWithItsMembers) {
    auto info = InfoDialog::openNode();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->getDescriptionLabel() && info->getButton(0) && info->getButton(1) &&
                info->getButtonLabel(0) && info->getButtonLabel(1));
    auto text = TextDialog::openNode();
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->getDescription() && text->getActionLabel());
    auto fine = FineNotifyDialog::openNode();
    ASSERT_TRUE(fine);
    EXPECT_TRUE(fine->getDescription());
    auto notify = NotifyDialog::openNode();
    ASSERT_TRUE(notify);
    EXPECT_TRUE(notify->getDescriptionLabel() && notify->getDescriptionLabelMulti());
    auto exit = ExitDialog::openNode();
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->getAdsSpace());
    EXPECT_TRUE(AppRateDialog::openNode());
    auto waiting = WaitingSprite::openNode();
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->getWaitingRun());
    for (CommonDialog* d : std::initializer_list<CommonDialog*>{info, text, fine, notify, exit}) {
        EXPECT_FLOAT_EQ(d->getFitRatio(), 0.7f);
    }
    // A root of another class is refused.
    EXPECT_FALSE(openLayout<TextDialog>("common/InfoDialog"));
}

TEST_F(CommonDialogsTest, AMemberOfTheWrongKindIsALoggedAssertionAndStaysUnbound) {
    // The recorder has to exist before the text is read, so that an assertion raised while members
    // are bound is counted.
    AssertionRecorder assertions("Classes/common/InfoDialog");
    auto library = LoaderLibrary::create();
    registerGameLoaders(*library);
    LayoutReader reader(library);
    auto root = reader.readText(R"({"format": 1, "root": {"class": "InfoDialog", "children": [
        {"class": "Node", "member": {"name": "leftButton"}}]}})");
    auto* info = dynamic_cast<InfoDialog*>(root.get());
    ASSERT_TRUE(info);
    // The name `leftButton` fits, but the child is a plain Node and not a Button, so the slot
    // stays null instead of holding a wrongly cast pointer.
    EXPECT_EQ(info->getButton(0), nullptr);
    EXPECT_EQ(assertions.count(), 1u);
}

TEST_F(CommonDialogsTest, AnInfoDialogPlacesTheButtonsItWasGiven) {
    struct Case {
        int buttons;
        std::vector<float> offsets;  // from the middle of the bottom edge
    };
    // One button sits on the middle, two sit 45 to either side: in a dialog 400 wide the middle is
    // 200, so the pair lands at 155 and 245.
    for (const Case& c : {Case{1, {0}}, Case{2, {-45, 45}}}) {
        auto info = InfoDialog::openNode();
        ASSERT_TRUE(info);
        info->setContent("received_money_with_amount", {"500"});
        for (int i = 0; i < c.buttons; ++i) {
            info->addButton(i == 0 ? "info_dialog_ok" : "info_dialog_no");
        }
        info->show(Dialog::TopLevel);
        advance(0.3f);
        const float middle = info->getContentSize().width / 2;
        // Both slots are visited even when one button was added, because the unused one must exist
        // and be hidden. `offsets` then has a single entry, so its position is not compared.
        for (int i = 0; i < 2; ++i) {
            Button* b = info->getButton(i);
            EXPECT_EQ(b->isVisible(), i < c.buttons) << c.buttons << " buttons, button " << i;
            if (i < c.buttons) {
                EXPECT_FLOAT_EQ(b->getPositionX() - middle, c.offsets[i]);
                EXPECT_FLOAT_EQ(b->getPositionY(), 30);
            }
        }
        // The amount and its unit are joined by a no-break space, so an ordinary space here would
        // fail the comparison.
        EXPECT_EQ(info->getDescriptionLabel()->getText(),
                  "Chúc mừng! Bạn nhận được 500\u00a0chip.");
        // A button without a callback closes the dialog.
        tapOn(info->getButton(0));
        advance(0.3f);
        EXPECT_EQ(openDialogs(), 0u);
    }
}

TEST_F(CommonDialogsTest, AnInfoDialogRunsEachButtonsCallbackAndRefusesAThirdButton) {
    auto info = InfoDialog::openNode();
    std::vector<int> pressed;
    info->addButton("info_dialog_yes", [&] { pressed.push_back(0); });
    info->addButton("info_dialog_no", [&] { pressed.push_back(1); });
    AssertionRecorder assertions("Classes/common/InfoDialog");
    info->addButton("info_dialog_ok", [&] { pressed.push_back(2); });
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(info->getButtonCount(), 2u);
    info->show(Dialog::TopLevel);
    advance(0.3f);
    // Tapped in reverse order so that swapped callbacks would show as {0, 1}. The second tap can
    // only land because the first one leaves the dialog open.
    tapOn(info->getButton(1));
    tapOn(info->getButton(0));
    EXPECT_EQ(pressed, (std::vector<int>{1, 0}));
    EXPECT_EQ(openDialogs(), 1u) << "callbacks decide whether the dialog closes";
}

TEST_F(CommonDialogsTest, CloseButtonsRunTheActionContinueAndBackOnlyClose) {
    // One counter is shared by the three parts and is not reset: it reads 0 after the back key, 1
    // after the close button, and 2 once the fine dialog has been left.
    int actions = 0;
    auto text = TextDialog::openNode();
    text->setText("Bạn đã rời bàn khi ván chưa kết thúc nên bị phạt 1.000 chip.");
    text->setActionCallback([&] { ++actions; });
    text->show(Dialog::TopLevel);
    advance(0.3f);
    back();
    advance(0.3f);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(openDialogs(), 0u);

    text = TextDialog::openNode();
    text->setActionCallback([&] { ++actions; });
    text->show(Dialog::TopLevel);
    advance(0.3f);
    tapOn(buttonWithLabel(text, "text_dialog_close"));
    advance(0.3f);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(openDialogs(), 0u);

    // Both buttons must close the dialog, but the total only moves from 1 to 2 across the two
    // rounds, so exactly one of them ran the action.
    for (const char* key : {"fine_notify_stay", "fine_notify_leave"}) {
        auto fine = FineNotifyDialog::openNode();
        fine->setActionCallback([&] { ++actions; });
        fine->show(Dialog::TopLevel);
        advance(0.3f);
        tapOn(buttonWithLabel(fine, key));
        advance(0.3f);
        EXPECT_EQ(openDialogs(), 0u) << key;
    }
    EXPECT_EQ(actions, 2) << "only leaving runs the action";
}

TEST_F(CommonDialogsTest, TheNotifyDialogOpensOnlyWebLinks) {
    struct Case {
        const char* link;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/rokka", true},
        {"http://example.com/update?v=2", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        auto notify = NotifyDialog::openNode();
        // Fresh for each case, so the size is 1 or 0 for this link alone. The opener below keeps a
        // reference to it and only records, so no browser is started.
        std::vector<std::string> opened;
        notify->setLinkOpener([&](const std::string& link) {
            opened.push_back(link);
            return true;
        });
        notify->setUrl(c.link);
        notify->show(Dialog::TopLevel);
        advance(0.3f);
        notify->onTryButtonPressed();
        advance(0.3f);
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.link;
        EXPECT_EQ(openDialogs(), 0u) << "without must-update the game goes on";
        EXPECT_FALSE(director_->isEnded());
    }
}

TEST_F(CommonDialogsTest, TheNotifyDialogShowsTheServersMessageAndMustUpdateEndsTheGame) {
    auto notify = NotifyDialog::openNode();
    EXPECT_TRUE(notify->getDescriptionLabelMulti()->isVisible());
    notify->setDescrition("Phiên bản 2.0 đã có!");
    EXPECT_FALSE(notify->getDescriptionLabelMulti()->isVisible());
    EXPECT_TRUE(notify->getDescriptionLabel()->isVisible());
    EXPECT_EQ(notify->getDescriptionLabel()->getString(), "Phiên bản 2.0 đã có!");
    notify->setMustUpdate(true);
    notify->show(Dialog::TopLevel);
    advance(0.3f);
    // With must-update set, declining ends the game at once: no frame runs between the press and
    // the check.
    notify->onNoButtonPressed();
    EXPECT_TRUE(director_->isEnded());
}

TEST_F(CommonDialogsTest, TheExitDialogEndsTheGameOnYesAndClosesOnNo) {
    auto exit = ExitDialog::openNode();
    exit->show(Dialog::TopLevel);
    advance(0.3f);
    tapOn(buttonWithLabel(exit, "exit_dialog_no"));
    advance(0.3f);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_FALSE(director_->isEnded());
    // The yes branch comes last because it ends the director, and the branch before it needs a
    // director that still runs frames.
    exit = ExitDialog::openNode();
    exit->show(Dialog::TopLevel);
    advance(0.3f);
    tapOn(buttonWithLabel(exit, "exit_dialog_yes"));
    EXPECT_TRUE(director_->isEnded());
}

TEST_F(CommonDialogsTest, AnOpenDialogDimsTheScreenAndSitsAtTheCentre) {
    auto exit = ExitDialog::openNode();
    exit->show(Dialog::TopLevel);
    advance(0.3f);
    ASSERT_TRUE(exit->getDimLayer());
    EXPECT_EQ(exit->getDimLayer()->getOpacity(), CommonDialog::kDimOpacity);
    EXPECT_EQ(exit->getDimLayer()->getParent(), exit->getContainer());
    const Size window = director_->getVisibleSize();
    EXPECT_FLOAT_EQ(exit->getPositionX(), window.width / 2);
    EXPECT_FLOAT_EQ(exit->getPositionY(), window.height / 2);
    // The fit ratio is a share of the window's height: a dialog 400 high in a window 320 high gets
    // 0.7 * 320 / 400 = 0.56.
    EXPECT_NEAR(exit->getScale(), 0.7f * window.height / exit->getContentSize().height, 1e-4);
    // An outside tap closes it once it is open.
    tap({4, 4});
    advance(0.3f);
    EXPECT_EQ(openDialogs(), 0u);
}

TEST_F(CommonDialogsTest, TheRatingPromptDropsInFromAboveTheWindow) {
    auto prompt = AppRateDialog::openNode();
    prompt->show(Dialog::TopLevel);
    const float centre = director_->getVisibleSize().height / 2;
    // Read before any frame has run, so this is the starting place: in a window 320 high the
    // centre is 160 and the prompt must start above 480.
    EXPECT_GT(prompt->getPositionY(), centre + director_->getVisibleSize().height);
    advance(AppRateDialog::kDropSeconds + 0.1f);
    EXPECT_FLOAT_EQ(prompt->getPositionY(), centre);
}

TEST_F(CommonDialogsTest, TheWaitingDialogGivesUpWhenTheVideoNeverAnswers) {
    struct Case {
        const char* how;
        float wait;
        bool pressBack;
        bool ownerHides;
        int giveUps;
    };
    // The first two cases end by giving up once, the third by the owner hiding the dialog. That
    // one needs kTimeoutSeconds to be above 5, or the timeout would come first.
    const Case cases[] = {
        {"no answer for the timeout", WaitingDialog::kTimeoutSeconds + 0.5f, false, false, 1},
        {"the back key", 1.0f, true, false, 1},
        {"the video ended in time", 5.0f, false, true, 0},
    };
    for (const Case& c : cases) {
        auto waiting = WaitingDialog::create();
        ASSERT_TRUE(waiting->getWaitingSprite()) << c.how;
        int giveUps = 0;
        waiting->setGiveUpCallback([&] { ++giveUps; });
        waiting->show(Dialog::TopLevel);
        advance(c.wait);
        if (c.pressBack) {
            back();
        }
        if (c.ownerHides) {
            waiting->hide();
        }
        // A further full timeout runs after the dialog has gone, so a timer left alive would push
        // the count to 2, or to 1 in the hidden case.
        advance(WaitingDialog::kTimeoutSeconds + 1);  // nothing more happens afterwards
        EXPECT_EQ(giveUps, c.giveUps) << c.how;
        EXPECT_EQ(waiting->hasGivenUp(), c.giveUps > 0) << c.how;
        EXPECT_EQ(openDialogs(), 0u) << c.how;
    }
}

}  // namespace
