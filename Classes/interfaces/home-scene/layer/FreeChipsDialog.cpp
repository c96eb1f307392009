/*
 * Runs the rewarded video for the dialogs built on this class and turns its result into chips and
 * a notice. A press hands the waiting screen and a callback to playRewardedVideo(), and the
 * callback ends in onVideoEnded(), the one place here that credits seat 0.
 */
#include "interfaces/home-scene/layer/FreeChipsDialog.h"

#include "ZUDataHandler.h"
#include "common/InfoDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/Money.h"
#include "components/DataItems.h"

namespace rokka {

namespace {

// Opens a separate notice on top, so it can still be read after the calling dialog hides. If the
// notice cannot be opened, nothing is shown and the caller carries on.
void notify(const std::string& key, std::vector<std::string> arguments = {}) {
    auto info = InfoDialog::openNode();
    if (!info) {
        return;
    }
    info->setContent(key, std::move(arguments));
    info->addButton("info_dialog_ok");
    info->show(zu::dialog::Dialog::TopLevel);
}

}  // namespace

bool FreeChipsDialog::init() {
    if (!CommonDialog::init()) {
        return false;
    }
    // Created once and reused for each video; if that fails, so does init().
    waiting_ = WaitingDialog::create();
    return waiting_ != nullptr;
}

std::string FreeChipsDialog::chipText(std::int64_t amount) {
    auto* texts = LanguageSwitcher::getInstance();
    return formatChips(amount, true) + " " +
           texts->getText(texts->getCurrentLanguage(), "chip_unit");
}

void FreeChipsDialog::onWatchAdsButtonPressed() {
    playClickSound();
    // The network may answer after this dialog has closed: the answer keeps it.
    platform::RefPtr<FreeChipsDialog> self(this);
    playRewardedVideo(waiting_, [self](RewardedVideoResult result) { self->onVideoEnded(result); });
}

void FreeChipsDialog::onVideoEnded(RewardedVideoResult result) {
    switch (result) {
        case RewardedVideoResult::Unavailable:
            // The dialog stays, so the player may take another way to chips.
            notify("info_dialog_no_ads");
            return;
        case RewardedVideoResult::Watched:
            hide();
            // Credited whether or not the notice below can be opened, and in this case alone.
            zu::getAndSet<data::Chips>([](std::int64_t& chips) { chips += kVideoReward; }, 0u);
            notify("received_money_with_amount", {formatChips(kVideoReward, false)});
            return;
        case RewardedVideoResult::NotWatched:
            hide();
            notify("info_dialog_ads_cancelled");
            return;
    }
}

platform::ClickHandler FreeChipsDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                  const std::string& selector) {
    if (target == this && selector == "onWatchAdsButtonPressed") {
        return [this](platform::Ref*) { onWatchAdsButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
