#pragma once

#include <string>

#include "common/LayoutDialog.h"
#include "services/PromotionSettings.h"

namespace rokka {

// One sister game's logo and its download button ("common/DownloadDialog"),
// opened by home's sister-game buttons. Only the download button opens the
// store link; the back key, the close button and a tap outside just close.
class DownloadDialog : public LayoutDialog<DownloadDialog> {
public:
    static constexpr const char* kLayout = "common/DownloadDialog";

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    // Shows the logo of the sister game with that number (its layout from the
    // promotion settings) in the logo holder; a number the settings do not
    // list, or a logo that does not read, leaves the holder empty (logged).
    void setGameId(GameId id);
    GameId getGameId() const { return gameId_; }

    // The click, then the stored link (only a web link opens).
    void onDownloadButtonPressed();

    const char* getScreenName() const override { return "Download dialog"; }
    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Node* getLogoNode() const { return logoNode_; }

private:
    std::string url_;
    GameId gameId_{};
    platform::Node* logoNode_ = nullptr;
};

}  // namespace rokka
