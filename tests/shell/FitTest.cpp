// Every dialog of the shell, opened in windows of the shapes players have,
// stays whole inside the window, and its words stay inside the button, bar
// or panel they are written on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodeBoxes.h"
#include "ShellTest.h"
#include "common/AppRateDialog.h"
#include "common/CommonDialog.h"
#include "common/DownloadDialog.h"
#include "common/ExitDialog.h"
#include "common/FineNotifyDialog.h"
#include "common/HowToPlayDialog.h"
#include "common/InfoDialog.h"
#include "common/NotifyDialog.h"
#include "common/TextDialog.h"
#include "interfaces/home-scene/layer/BettingDialog.h"
#include "interfaces/home-scene/layer/DailyRewardDialog.h"
#include "interfaces/home-scene/layer/MoneyDialog.h"
#include "interfaces/home-scene/layer/StatisticsDialog.h"
#include "interfaces/home-scene/layer/VideoDialog.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/text/Label.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

using namespace platform;
using namespace rokka;

namespace {

// One dialog to try: a name for the failure messages and a function that builds it. Building is
// put off until the test asks, because the language and the window size have to be set first.
struct Opener {
    const char* name;
    std::function<RefPtr<zu::dialog::Dialog>()> open;
};

const std::vector<Opener>& openers() {
    // Built once and shared by both tests in every language and window. That is harmless because
    // it holds functions rather than dialogs, so each round gets a fresh one.
    static const std::vector<Opener> list = {
        {"daily reward", [] { return RefPtr<zu::dialog::Dialog>(DailyRewardDialog::openNode()); }},
        {"betting", [] { return RefPtr<zu::dialog::Dialog>(BettingDialog::openNode(false)); }},
        {"money", [] { return RefPtr<zu::dialog::Dialog>(MoneyDialog::openNode()); }},
        {"video", [] { return RefPtr<zu::dialog::Dialog>(VideoDialog::openNode()); }},
        {"statistics", [] { return RefPtr<zu::dialog::Dialog>(StatisticsDialog::openNode()); }},
        {"settings", [] { return RefPtr<zu::dialog::Dialog>(SettingsDialog::openNode()); }},
        {"exit", [] { return RefPtr<zu::dialog::Dialog>(ExitDialog::openNode()); }},
        {"how to play", [] { return RefPtr<zu::dialog::Dialog>(HowToPlayDialog::openNode()); }},
        {"rating", [] { return RefPtr<zu::dialog::Dialog>(AppRateDialog::openNode()); }},
        {"notify", [] { return RefPtr<zu::dialog::Dialog>(NotifyDialog::openNode()); }},
        {"download", [] { return RefPtr<zu::dialog::Dialog>(DownloadDialog::openNode()); }},
        {"info",
         [] {
             auto dialog = InfoDialog::openNode();
             // An info dialog opens without words or buttons of its own here, so it is filled with
             // a text and two buttons to give the measuring something to find.
             dialog->setContent("lucky_star_hint");
             dialog->addButton("info_dialog_yes", nullptr);
             dialog->addButton("info_dialog_no", nullptr);
             return RefPtr<zu::dialog::Dialog>(dialog);
         }},
        {"text",
         [] {
             auto dialog = TextDialog::openNode();
             // The text is looked up when the opener runs, in the language chosen in SetUp, and
             // the amount put into it is a wide one to strain the line.
             dialog->setText(LanguageSwitcher::getInstance()->getText(
                 LanguageSwitcher::getInstance()->getCurrentLanguage(), "key_fine_text",
                 {"999.9B"}));
             return RefPtr<zu::dialog::Dialog>(dialog);
         }},
        {"fine notify",
         [] {
             auto dialog = FineNotifyDialog::openNode();
             dialog->setText(LanguageSwitcher::getInstance()->getText(
                 LanguageSwitcher::getInstance()->getCurrentLanguage(), "key_fine_notify",
                 {"999.9B"}));
             return RefPtr<zu::dialog::Dialog>(dialog);
         }},
    };
    return list;
}

// Visible nodes under `node`, protected children (button titles) too, leaving
// out what a clipping node keeps inside its own stencil.
void forEachShown(Node* node, const std::function<void(Node*)>& visit) {
    // A hidden node ends the walk for its whole subtree: its children may still be marked visible
    // themselves, but none of them is seen.
    if (node == nullptr || !node->isVisible()) {
        return;
    }
    visit(node);
    // The clipping node itself has been visited by now. Its children are left out because they may
    // reach past the stencil without anything showing there.
    if (dynamic_cast<ClippingNode*>(node) != nullptr) {
        return;
    }
    for (const auto& child : node->getChildren()) {
        forEachShown(child.get(), visit);
    }
    for (const auto& child : node->getProtectedChildren()) {
        forEachShown(child.get(), visit);
    }
}

bool showsWords(Node* node) {
    // Words come as bare labels or as text widgets, and both are asked. An empty string draws
    // nothing and so counts as no words.
    if (auto* label = dynamic_cast<Label*>(node)) {
        return !label->getString().empty();
    }
    if (auto* text = dynamic_cast<Text*>(node)) {
        return !text->getString().empty();
    }
    return false;
}

// The sized picture a text is written on: a button, a bar, the dialog.
bool isBacking(Node* node) {
    // The dialog itself closes the list, so words that lie on no button or picture are measured
    // against the whole dialog.
    return dynamic_cast<Button*>(node) != nullptr || dynamic_cast<ImageView*>(node) != nullptr ||
           dynamic_cast<zu::dialog::Dialog*>(node) != nullptr;
}

// Each test runs once for every pair of language and window size. Both are applied in SetUp,
// before any dialog is built.
class FitTest : public ShellTest, public ::testing::WithParamInterface<std::tuple<Language, Size>> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        LanguageSwitcher::getInstance()->changeLanguage(std::get<0>(GetParam()));
        const Size window = std::get<1>(GetParam());
        // The design height stays 320 and the width follows the shape of the window: 960x640 gives
        // 480 points across, 1024x768 about 427 and 2400x1080 about 711. The narrow 4:3 window is
        // the hard one for wide dialogs.
        director_->setFrameSize(window);
        director_->setDesignResolutionSize({480, 320}, ResolutionPolicy::FixedHeight);
        // Every stake affordable, long numbers everywhere they are shown.
        setChips(9'876'543'210'987);
        // Ten digits, close to the top of a 32-bit unsigned number (4'294'967'295), make these
        // counters about as wide as they can get.
        zu::set<data::GamesWon>(4'000'000'000u);
        zu::set<data::GamesLost>(4'000'000'000u);
        zu::set<data::InstantWins>(4'000'000'000u);
    }
};

// Every shown part of the dialog inside the window, and every line of words
// on the button, bar or panel it is written on.
void expectWhole(zu::dialog::Dialog* dialog, const std::string& name) {
    // The size is read on each call, so the same check serves after the window has been resized.
    const Size visible = Director::getInstance()->getVisibleSize();
    const Rect window{0, 0, visible.width, visible.height};
    forEachShown(dialog, [&](Node* node) {
        const Size size = node->getContentSize();
        // A node without an area has no box to measure. Returning leaves only this visit; the walk
        // still goes on to its children.
        if (size.width <= 0 || size.height <= 0) {
            return;
        }
        // Boxes are compared in world coordinates, which take in the scale and place of every
        // parent. Half a point is allowed for rounding.
        const Rect box = worldBox(*node);
        EXPECT_TRUE(inside(box, window, 0.5f))
            << name << ": " << node->getName() << " " << describe(box) << " leaves the window "
            << describe(window);
        if (!showsWords(node)) {
            return;
        }
        // The search starts at the parent and climbs to the nearest backing, so a button's title
        // is held against the button and not against the dialog behind it.
        Node* backing = node->getParent();
        while (backing != nullptr && !isBacking(backing)) {
            backing = backing->getParent();
        }
        // Words with no backing above them have only the window to stay inside.
        if (backing == nullptr) {
            return;
        }
        // A line's box holds its ascent and descent: only its ends count
        // upwards and downwards, its whole width sideways.
        const Rect outer = worldBox(*backing);
        // The slack works sideways only: words from 100 to 200 still fit a bar from 100.4 to
        // 199.6. Upwards and downwards it is enough that the middle of the line lies on the
        // backing.
        const bool held = box.getMinX() + 0.5f >= outer.getMinX() &&
                          box.getMaxX() - 0.5f <= outer.getMaxX() &&
                          box.getMidY() >= outer.getMinY() && box.getMidY() <= outer.getMaxY();
        EXPECT_TRUE(held) << name << ": the words " << describe(box) << " run out of "
                          << describe(outer);
    });
}

TEST_P(FitTest, EveryDialogStaysInsideTheWindowAndItsWordsOnTheirPictures) {
    for (const Opener& opener : openers()) {
        // Each dialog starts with a new manager, so nothing left open by the one before it can
        // affect the measuring.
        zu::dialog::DialogManager::destroyInstance();
        RefPtr<zu::dialog::Dialog> dialog = opener.open();
        ASSERT_TRUE(dialog) << opener.name;
        dialog->show(zu::dialog::Dialog::TopLevel);
        // The entrance has to be over before anything is measured. The daily reward, for one,
        // starts above the window and would fail at once.
        advance(1.5f);
        expectWhole(dialog.get(), opener.name);
        dialog->hide();
        advance(0.3f);
    }
}

// The window resized (or turned full screen) while a dialog is open.
TEST_P(FitTest, AnOpenDialogFollowsTheWindowWhenItIsResized) {
    const Size before = director_->getFrameSize();
    // The new size always has another shape: 960x640 (1.5) and 1024x768 (1.33) turn into
    // 1920x1080, while 1920x1080 (1.78) and 2400x1080 (2.22) turn into 1024x768.
    const Size after = before.width / before.height > 1.6f ? Size{1024, 768} : Size{1920, 1080};
    for (const Opener& opener : openers()) {
        zu::dialog::DialogManager::destroyInstance();
        // The round before left the window at its new size, so the old one is put back before the
        // next dialog is built.
        director_->setFrameSize(before);
        RefPtr<zu::dialog::Dialog> dialog = opener.open();
        ASSERT_TRUE(dialog) << opener.name;
        dialog->show(zu::dialog::Dialog::TopLevel);
        advance(1.5f);
        director_->setFrameSize(after);
        advance(0.1f);
        const Size window = director_->getVisibleSize();
        const Rect box = worldBox(*dialog);
        EXPECT_NEAR(box.getMidX(), window.width / 2, 0.5f) << opener.name;
        EXPECT_NEAR(box.getMidY(), window.height / 2, 0.5f) << opener.name;
        // Only dialogs derived from CommonDialog are asked for a dim layer; the others skip this
        // part. The window is the inner box here, since the dimming has to reach at least to its
        // edges.
        if (auto* common = dynamic_cast<CommonDialog*>(dialog.get())) {
            ASSERT_TRUE(common->getDimLayer()) << opener.name;
            EXPECT_TRUE(
                inside({0, 0, window.width, window.height}, worldBox(*common->getDimLayer())))
                << opener.name << ": the dimming covers the window";
        }
        expectWhole(dialog.get(), opener.name);
        dialog->hide();
        advance(0.3f);
    }
    director_->setFrameSize(before);
}

// Two languages times four windows make eight runs of each test.
INSTANTIATE_TEST_SUITE_P(WindowsAndLanguages, FitTest,
                         ::testing::Combine(::testing::Values(Language::Vietnamese,
                                                              Language::English),
                                            ::testing::Values(Size{960, 640}, Size{1024, 768},
                                                              Size{1920, 1080}, Size{2400, 1080})),
                         [](const auto& info) {
                             const Size window = std::get<1>(info.param);
                             // The name joins language code and size, as in vi_960x640. It keeps
                             // to letters, digits and the underscore, which is what googletest
                             // accepts in test names.
                             return std::string(LanguageSwitcher::codeOf(std::get<0>(info.param))) +
                                    "_" + std::to_string(int(window.width)) + "x" +
                                    std::to_string(int(window.height));
                         });

}  // namespace
