/*
 * Shows a sister game's logo in a holder node the layout supplies and opens the stored link from
 * the download button. The layout loader fills logoNode_ through onAssignMember and asks
 * onResolveMenuItemSelector for the button's handler, so setGameId() has a holder to fill once the
 * layout has been read.
 */
#include "common/DownloadDialog.h"

#include "ZUAssert.h"
#include "ZUBinding.h"
#include "common/GameLoaders.h"
#include "common/LogoSprite.h"
#include "common/OutsideLink.h"
#include "platform/base/Log.h"

namespace rokka {

namespace {
constexpr const char* kSource = "Classes/common/DownloadDialog";
}

void DownloadDialog::setGameId(GameId id) {
    // Kept before the checks below, so getGameId() reports the number even when no logo appears.
    gameId_ = id;
    if (logoNode_ == nullptr) {
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    // Emptied first, so a second call replaces the logo, and a failed lookup leaves no earlier
    // game's picture.
    logoNode_->removeAllChildren();
    const SisterGame* game = PromotionSettings::getInstance().findSisterGame(id);
    if (game == nullptr) {
        platform::log::error("DownloadDialog: no sister game has the number %d",
                             static_cast<int>(id));
        return;
    }
    auto logo = LogoSprite::openNode(game->logoLayout);
    if (!logo) {
        platform::log::error("DownloadDialog: the logo of %s does not read", game->id.c_str());
        return;
    }
    const platform::Size holder = logoNode_->getContentSize();
    // A holder of 200 x 100 puts the logo's position at (100, 50).
    logo->setPosition(holder.width / 2, holder.height / 2);
    logoNode_->addChild(logo);
}

void DownloadDialog::onDownloadButtonPressed() {
    playClickSound();
    openOutsideLink(url_);
}

bool DownloadDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                    platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, logoNode_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler DownloadDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                 const std::string& selector) {
    if (target == this && selector == "onDownloadButtonPressed") {
        return [this](platform::Ref*) { onDownloadButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
