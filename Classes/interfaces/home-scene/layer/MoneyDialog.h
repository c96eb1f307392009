#pragma once

#include "common/LayoutDialog.h"
#include "interfaces/home-scene/layer/FreeChipsDialog.h"
#include "platform/ui/Text.h"

namespace rokka {

// Out of chips ("common/MoneyDialog"): take kMoneyDialogPlayBonus and play
// at the lowest stake at once, or watch a video for kVideoReward.
class MoneyDialog : public LayoutDialog<MoneyDialog, FreeChipsDialog> {
public:
    static constexpr const char* kLayout = "common/MoneyDialog";

    const char* getScreenName() const override { return "Money dialog"; }
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    void onPlayButtonPressed();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Text* getFreeLabel() const { return freeLabel_; }
    platform::Text* getRewardLabel() const { return rewardLabel_; }

private:
    // Null until the layout binds them, and left null if it has no such node.
    platform::Text* freeLabel_ = nullptr;
    platform::Text* rewardLabel_ = nullptr;
    // Set by the first accepted press and never cleared, so one dialog pays the bonus once.
    bool played_ = false;
};

}  // namespace rokka
