#include "interfaces/home-scene/layer/DailyRewardManager.h"

#include <algorithm>

#include "ZUClock.h"
#include "ZUDataHandler.h"
#include "components/DataItems.h"
#include "interfaces/home-scene/layer/DailyRewardDialog.h"

namespace rokka {

DailyRewardManager* DailyRewardManager::getInstance() {
    static DailyRewardManager manager;
    return &manager;
}

std::int64_t DailyRewardManager::rewardFor(std::int32_t collected) {
    if (collected <= 0) {
        return 50'000;
    }
    return 55'000 + 5'000 * std::int64_t{std::min(collected, 9)};
}

bool DailyRewardManager::canShow() const {
    if (zu::get<data::DailyRewardNeverOpened>()) {
        return true;
    }
    // The time of the last collection reads as "now" until one is written, so
    // a gift never collected would otherwise wait a day for every dismissal.
    if (zu::get<data::DailyRewardCount>() <= 0) {
        return true;
    }
    const std::int64_t elapsed = zu::nowSeconds() - zu::get<data::LastDailyRewardTime>();
    return elapsed >= kWaitSeconds;
}

bool DailyRewardManager::tryShow() const {
    if (!canShow()) {
        return false;
    }
    auto dialog = DailyRewardDialog::openNode();
    if (!dialog) {
        return false;
    }
    dialog->show(zu::dialog::Dialog::TopLevel);
    return true;
}

}  // namespace rokka
