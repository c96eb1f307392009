/*
 * Acts on the latest configuration answer: run() drops one it has already handled, turns the
 * status code into a notice, an exit or nothing, then requests the campaign pictures still to be
 * downloaded. Notices pass through one replaceable function object, which by default builds a
 * NotifyDialog and shows it on top.
 */
#include "common/ConfigurationCheck.h"

#include "common/NotifyDialog.h"
#include "platform/base/Log.h"
#include "services/Config.h"
#include "services/PlatformAgent.h"
#include "services/WebService.h"

namespace rokka {

namespace {

void showNotifyDialog(const ConfigurationCheck::Notice& notice) {
    auto dialog = NotifyDialog::openNode();
    if (!dialog) {
        platform::log::error("configuration: the notice dialog cannot be built");
        return;
    }
    dialog->setUrl(notice.url);
    if (!notice.message.empty()) {
        dialog->setDescrition(notice.message);
    }
    dialog->setMustUpdate(notice.mustUpdate);
    dialog->show(zu::dialog::Dialog::TopLevel);
}

// Built on the first call and returned by reference, so an assignment through it changes where
// later notices go.
ConfigurationCheck::NoticeOpener& noticeOpener() {
    static ConfigurationCheck::NoticeOpener opener = showNotifyDialog;
    return opener;
}

void fetchMissingPictures(std::map<int, AppEvent>& campaigns, bool isEvent) {
    for (auto& [id, campaign] : campaigns) {
        if (campaign.iSReadyForShow()) {
            continue;
        }
        for (const auto& [url, downloaded] : campaign.images) {
            if (!downloaded) {
                WebService::gI()->downloadImg(url, id, AppEvent::localImagePath(url), isEvent);
            }
        }
    }
}

}  // namespace

void ConfigurationCheck::run() {
    static unsigned handledAnswer = 0;
    const unsigned answer = WebService::gI()->getAnswerCount();
    // With answer 3 handled, a second call still seeing 3 returns here and 4 goes through. A count
    // of 0 does not return early, so before any counted answer the whole check runs on each call.
    if (answer != 0 && answer == handledAnswer) {
        return;
    }
    handledAnswer = answer;

    Config& config = Config::getInstance();
    AppVersion version = config.getAppVersion();
    switch (config.getApiStatusCode()) {
        case 0:
            break;
        case -1:
            noticeOpener()({config.getApiUrl(), config.getApiMessage(), false});
            break;
        case -2:
            platform::log::info("configuration: the server closes the game");
            PlatformAgent::getInstance().exitApplication();
            // Returning, not breaking, skips the picture requests below.
            return;
        default:
            // An answer naming no version has nothing to update to.
            if (!version.versionCode.empty() && version.versionCode != config.getVersionCode()) {
                noticeOpener()({version.updateUrl, {}, version.mustUpdate});
            }
            break;
    }
    fetchMissingPictures(version.events, true);
    fetchMissingPictures(version.promotions, false);
}

void ConfigurationCheck::setNoticeOpener(NoticeOpener opener) {
    noticeOpener() = opener ? std::move(opener) : NoticeOpener(showNotifyDialog);
}

}  // namespace rokka
