// The common dialogs as a player sees them, one panel each on the table
// background, in both languages: docs/images/dialogs-vi.png and dialogs-en.png
// (written to ROKKA_DIALOGS_PNG_DIR when it is set, else to the test's
// temporary folder). The pixels checked are those that would break.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DialogsTest.h"
#include "HalfSize.h"
#include "common/AppRateDialog.h"
#include "common/BackgroundSprite.h"
#include "common/ExitDialog.h"
#include "common/FineNotifyDialog.h"
#include "common/InfoDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/LogoSprite.h"
#include "common/Money.h"
#include "common/NotifyDialog.h"
#include "common/TextDialog.h"
#include "common/WaitingDialog.h"

using namespace platform;
using namespace rokka;
using zu::dialog::Dialog;

namespace {

constexpr int kColumns = 3;

void paste(Image& sheet, const Image& panel, int column, int row) {
    const int x0 = column * (panel.getWidth() + 4) + 4;
    const int y0 = row * (panel.getHeight() + 4) + 4;
    for (int y = 0; y < panel.getHeight(); ++y) {
        for (int x = 0; x < panel.getWidth(); ++x) {
            sheet.set(x0 + x, y0 + y, panel.at(x, y));
        }
    }
}

class GalleryTest : public DialogsTest, public ::testing::WithParamInterface<Language> {
protected:
    // Clears the screen down to the table background.
    void table() {
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
        scene_->addChild(BackgroundSprite::create(1), -10);
        scene_->getChildren().front()->setPosition(240, 160);
    }
    template <class T>
    T* open(platform::RefPtr<T> dialog) {
        EXPECT_TRUE(dialog);
        dialog->show(Dialog::TopLevel);
        return dialog;
    }
    Image shoot(float seconds) {
        advance(seconds);
        Image image = frame(0);
        return image;
    }
};

TEST_P(GalleryTest, EveryCommonDialog) {
    const Language language = GetParam();
    LanguageSwitcher::getInstance()->changeLanguage(language);
    const std::string code = LanguageSwitcher::codeOf(language);
    auto& texts = *LanguageSwitcher::getInstance();

    std::vector<std::function<void()>> panels = {
        [&] {
            auto info = InfoDialog::openNode();
            info->setContent("lucky_star_hint");
            info->addButton("info_dialog_yes")->addButton("info_dialog_no");
            open(info);
        },
        [&] {
            auto text = TextDialog::openNode();
            text->setText(texts.getText(language, "key_fine_text", {formatMoney(20000, false)}));
            open(text);
        },
        [&] {
            auto fine = FineNotifyDialog::openNode();
            fine->setText(texts.getText(language, "key_fine_notify", {formatMoney(20000, false)}));
            open(fine);
        },
        [&] { open(NotifyDialog::openNode()); },
        [&] { open(ExitDialog::openNode()); },
        [&] { open(AppRateDialog::openNode()); },
        [&] { open(WaitingDialog::create()); },
        [&] {
            // Two stacked: the exit dialog under an info dialog, dimmed twice.
            open(ExitDialog::openNode());
            auto info = InfoDialog::openNode();
            info->setContent("info_dialog_no_ads");
            info->addButton("info_dialog_ok");
            info->setFitRatio(0.5f);  // smaller, so the one below shows around it
            open(info);
        },
        [&] {
            auto logo = LogoSprite::openNode("common/LogoROKKA");
            logo->setPosition(240, 170);
            logo->setScale(1.4f);
            scene_->addChild(logo);
        },
    };
    // The logo's light crosses the picture's middle 1.5 s into its sweep.
    const float settle[] = {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.8f, 0.5f, 0.9f, 1.5f};

    Image sheet(kColumns * 484 + 4, 3 * 324 + 4);
    for (int y = 0; y < sheet.getHeight(); ++y) {
        for (int x = 0; x < sheet.getWidth(); ++x) {
            sheet.set(x, y, {24, 30, 26, 255});
        }
    }
    for (std::size_t i = 0; i < panels.size(); ++i) {
        table();
        panels[i]();
        const Image shot = shoot(settle[i]);
        if (i == 0) {
            // Dimmed table beside the dialog, the dialog's own green inside,
            // and text drawn over it (light pixels in the description's band).
            const auto corner = at(shot, 8, 8);
            const auto inside = at(shot, 240, 200);
            EXPECT_LT(corner.r + corner.g + corner.b, 3 * 150) << code;
            EXPECT_GT(inside.g, inside.r) << code;
            int light = 0;
            for (int x = 120; x < 360; ++x) {
                const auto p = at(shot, float(x), 160);
                if (p.r > 200 && p.g > 200 && p.b > 200) {
                    ++light;
                }
            }
            EXPECT_GT(light, 10) << code << ": the description shows";
        }
        if (i == 7) {
            // Twice dimmed at the corner, once inside the lower dialog's frame.
            const auto corner = at(shot, 8, 8);
            EXPECT_LT(corner.r + corner.g + corner.b, 3 * 110) << code;
        }
        paste(sheet, halve(shot), int(i) % kColumns, int(i) / kColumns);
    }
    const char* folder = std::getenv("ROKKA_DIALOGS_PNG_DIR");
    const std::filesystem::path path =
        std::filesystem::path(folder ? folder : testing::TempDir()) / ("dialogs-" + code + ".png");
    EXPECT_TRUE(sheet.savePng(path.string())) << path;
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryTest,
                         ::testing::Values(Language::Vietnamese, Language::English),
                         [](const auto& info) {
                             return std::string(LanguageSwitcher::codeOf(info.param));
                         });

}  // namespace
