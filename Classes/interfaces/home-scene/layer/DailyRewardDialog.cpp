/*
 * Shows the daily gift, either ready to collect or as a countdown, and pays it out. Loading the
 * layout decides which: the stored gift count and last collection time set reward_ and elapsed_,
 * and control goes to showReward() or to countDown(), which repeats each second and ends in
 * showReward(). The collect button is enabled only there. Collecting writes chips, count and time
 * back to the store, where the next opening reads them.
 */
#include "interfaces/home-scene/layer/DailyRewardDialog.h"

#include <cinttypes>
#include <cstdio>

#include "ZUBinding.h"
#include "ZUClock.h"
#include "ZUDataHandler.h"
#include "common/GameLoaders.h"
#include "common/Money.h"
#include "components/DataItems.h"
#include "interfaces/home-scene/layer/DailyRewardManager.h"
#include "platform/actions/Actions.h"

namespace rokka {

bool DailyRewardDialog::init() {
    if (!CommonDialog::init()) {
        return false;
    }
    setEntrance(Entrance::Drop);
    return true;
}

std::string DailyRewardDialog::rewardText(std::int64_t reward) {
    return formatMoney(reward, false) + " CHIP";
}

std::string DailyRewardDialog::countdownText(std::int64_t remaining) {
    char text[32];
    // Hours, minutes and seconds by whole division: 86,370 gives 23, then 1,439 % 60 = 59, then
    // 30, so "23:59:30".
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64, remaining / 3600,
                  remaining / 60 % 60, remaining % 60);
    return text;
}

void DailyRewardDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    CommonDialog::onNodeLoaded(node, loader);
    if (roundLight_ != nullptr) {
        roundLight_->setVisible(false);
    }
    if (btnReceive_ != nullptr) {
        btnReceive_->setEnabled(false);
    }
    // The first opening starts the count at 0, which makes the gift due at once below.
    if (zu::get<data::DailyRewardNeverOpened>()) {
        zu::set<data::DailyRewardNeverOpened>(false);
        zu::set<data::DailyRewardCount>(0);
    }
    elapsed_ = 0;
    const std::int32_t collected = zu::get<data::DailyRewardCount>();
    reward_ = DailyRewardManager::rewardFor(collected);
    // With nothing collected yet there is no collection time to measure from, so the clock is not
    // consulted.
    if (collected <= 0) {
        showReward();
        return;
    }
    elapsed_ = zu::nowSeconds() - zu::get<data::LastDailyRewardTime>();
    if (elapsed_ < DailyRewardManager::kWaitSeconds) {
        countingDown_ = true;
        countDown();
    } else {
        showReward();
    }
}

// Shows the time left and schedules itself again. The clock is read once, at loading; after that
// elapsed_ grows by one per call. Loaded at 86,398 it shows 00:00:02, then 00:00:01, and the third
// call reaches 86,400 and shows the gift.
void DailyRewardDialog::countDown() {
    if (elapsed_ >= DailyRewardManager::kWaitSeconds) {
        countingDown_ = false;
        showReward();
        return;
    }
    if (txtNext_ != nullptr) {
        txtNext_->setVisible(true);
    }
    // The text also runs the one-second timer, so without it the countdown goes no further.
    if (txtMoneyReward_ == nullptr) {
        return;
    }
    txtMoneyReward_->setString(countdownText(DailyRewardManager::kWaitSeconds - elapsed_));
    ++elapsed_;
    txtMoneyReward_->runAction(platform::Sequence::create(
        platform::DelayTime::create(1.0f), platform::CallFunc::create([this] { countDown(); })));
}

void DailyRewardDialog::showReward() {
    if (txtNext_ != nullptr) {
        txtNext_->setVisible(false);
    }
    if (txtMoneyReward_ != nullptr) {
        txtMoneyReward_->setString(rewardText(reward_));
    }
    if (btnReceive_ != nullptr) {
        btnReceive_->setEnabled(true);
    }
    if (roundLight_ != nullptr) {
        roundLight_->setVisible(true);
        // A full turn in six seconds is 60 degrees a second.
        roundLight_->runAction(
            platform::Decoration::create(platform::RotateBy::create(kLightTurnSeconds, 360),
                                         platform::Decoration::kSoftFramesPerSecond));
    }
}

void DailyRewardDialog::onRecieveButtonPressed() {
    playClickSound();
    // The button is enabled only while the amount shows; one gift per opening.
    if (countingDown_ || collected_) {
        return;
    }
    collected_ = true;
    const std::int64_t reward = reward_;
    // Chips, count and time belong together: the count sets the size of the next gift, 60,000
    // after the first 50,000, and the time starts the new wait.
    zu::getAndSet<data::Chips>([reward](std::int64_t& chips) { chips += reward; }, 0u);
    zu::getAndSet<data::DailyRewardCount>([](std::int32_t& count) { ++count; });
    zu::set<data::LastDailyRewardTime>(zu::nowSeconds());
    hide();
}

bool DailyRewardDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                       platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, txtDayReward_);
    ZU_ASSIGN_MEMBER(name, node, txtMoneyReward_);
    ZU_ASSIGN_MEMBER(name, node, widgetMoney_);
    ZU_ASSIGN_MEMBER(name, node, roundLight_);
    ZU_ASSIGN_MEMBER(name, node, btnReceive_);
    ZU_ASSIGN_MEMBER(name, node, txtNext_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler DailyRewardDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                    const std::string& selector) {
    if (target == this && selector == "onRecieveButtonPressed") {
        return [this](platform::Ref*) { onRecieveButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
