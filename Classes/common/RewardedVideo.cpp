#include "common/RewardedVideo.h"

#include <memory>
#include <utility>

#include "ZUDialog.h"
#include "common/WaitingDialog.h"
#include "services/AdsFlow.h"

namespace rokka {

void playRewardedVideo(WaitingDialog* waiting, std::function<void(RewardedVideoResult)> done) {
    // Shared by the network's answer and the dialog's giving up: whichever
    // comes first reports, the other finds it empty.
    auto report = std::make_shared<std::function<void(RewardedVideoResult)>>(std::move(done));
    auto finish = [report](RewardedVideoResult result) {
        if (auto callback = std::exchange(*report, nullptr)) {
            callback(result);
        }
    };
    platform::RefPtr<WaitingDialog> keep(waiting);
    const bool started = showRewardedVideoIfAny([finish, keep](bool watched) {
        if (keep && keep->hasGivenUp()) {
            return;
        }
        if (keep) {
            keep->hide();
        }
        finish(watched ? RewardedVideoResult::Watched : RewardedVideoResult::NotWatched);
    });
    if (!started) {
        finish(RewardedVideoResult::Unavailable);
        return;
    }
    // A network that answers at once has already reported.
    if (waiting == nullptr || !*report) {
        return;
    }
    waiting->setGiveUpCallback([finish] { finish(RewardedVideoResult::Unavailable); });
    waiting->show(zu::dialog::Dialog::TopLevel);
}

}  // namespace rokka
