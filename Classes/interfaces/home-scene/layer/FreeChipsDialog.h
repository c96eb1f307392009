#pragma once

#include <cstdint>
#include <string>

#include "common/CommonDialog.h"
#include "common/RewardedVideo.h"
#include "common/WaitingDialog.h"

namespace rokka {

// What the money and video dialogs share: the rewarded video. The first ad
// network with a video shows it under a waiting screen; a video watched to
// the end credits seat 0 with kVideoReward and says so, one closed early
// credits nothing. With no video anywhere the player is told to try later.
class FreeChipsDialog : public CommonDialog {
public:
    bool init() override;

    void onWatchAdsButtonPressed();

    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    WaitingDialog* getWaitingDialog() const { return waiting_; }

    // "+50000 chip", the unit in the current language.
    static std::string chipText(std::int64_t amount);

private:
    void onVideoEnded(RewardedVideoResult result);

    platform::RefPtr<WaitingDialog> waiting_;
};

}  // namespace rokka
