#pragma once

#include <cstdint>
#include <string>

#include "ZUButton.h"
#include "common/LayoutDialog.h"
#include "common/MultilingualLabel.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Text.h"

namespace rokka {

// The daily gift ("common/DailyRewardDialog"): the amount with a turning
// light and the collect button when the gift is due, otherwise the time left
// counting down each second until it is, without reopening. Drops in from
// above. Collecting credits seat 0, counts the gift and notes the time.
class DailyRewardDialog : public LayoutDialog<DailyRewardDialog> {
public:
    static constexpr const char* kLayout = "common/DailyRewardDialog";
    // A slow turn: at the decorations' rate each step turns it 3 degrees.
    static constexpr float kLightTurnSeconds = 6.0f;

    bool init() override;
    const char* getScreenName() const override { return "Daily reward dialog"; }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    void onRecieveButtonPressed();

    std::int64_t getReward() const { return reward_; }
    bool isCountingDown() const { return countingDown_; }
    platform::Text* getMoneyText() const { return txtMoneyReward_; }
    zu::ButtonEx* getReceiveButton() const { return btnReceive_; }
    platform::Sprite* getRoundLight() const { return roundLight_; }

    // "50K CHIP".
    static std::string rewardText(std::int64_t reward);
    // "23:59:30".
    static std::string countdownText(std::int64_t remainingSeconds);

private:
    void countDown();
    void showReward();

    MultilingualLabel* txtDayReward_ = nullptr;
    platform::Text* txtMoneyReward_ = nullptr;
    platform::Widget* widgetMoney_ = nullptr;
    platform::Sprite* roundLight_ = nullptr;
    zu::ButtonEx* btnReceive_ = nullptr;
    platform::Node* txtNext_ = nullptr;

    std::int64_t reward_ = 0;
    std::int64_t elapsed_ = 0;
    bool countingDown_ = false;
    bool collected_ = false;
};

}  // namespace rokka
