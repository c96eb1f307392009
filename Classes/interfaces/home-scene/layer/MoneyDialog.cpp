/*
 * Offers a player chips in two ways: a bonus for playing on at once, handled here, or the rewarded
 * video inherited from FreeChipsDialog. Loading the layout writes both amounts on their labels,
 * and unmatched names and selectors pass on to the base class.
 */
#include "interfaces/home-scene/layer/MoneyDialog.h"

#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "common/GameLoaders.h"
#include "common/Money.h"
#include "common/SceneFlow.h"
#include "components/DataItems.h"

namespace rokka {

void MoneyDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    FreeChipsDialog::onNodeLoaded(node, loader);
    if (freeLabel_ != nullptr) {
        freeLabel_->setString(chipText(kMoneyDialogPlayBonus));
    }
    if (rewardLabel_ != nullptr) {
        rewardLabel_->setString(chipText(kVideoReward));
    }
}

void MoneyDialog::onPlayButtonPressed() {
    playClickSound();
    // A second press before the table opens must not credit twice.
    if (played_) {
        return;
    }
    played_ = true;
    hide();
    // Bonus and level are stored before the table is opened, since a new game takes its stake from
    // the store. Level 0 replaces whatever higher level was chosen earlier.
    zu::getAndSet<data::Chips>([](std::int64_t& chips) { chips += kMoneyDialogPlayBonus; }, 0u);
    zu::set<data::BettingLevel>(0u);
    SceneFlow::openNewGame();
}

bool MoneyDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                 platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, freeLabel_);
    ZU_ASSIGN_MEMBER(name, node, rewardLabel_);
    return FreeChipsDialog::onAssignMember(target, name, node);
}

platform::ClickHandler MoneyDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                              const std::string& selector) {
    // Just the play button is resolved here; the video button's selector falls through to
    // FreeChipsDialog.
    if (target == this && selector == "onPlayButtonPressed") {
        return [this](platform::Ref*) { onPlayButtonPressed(); };
    }
    return FreeChipsDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
