/*
 * Runs home's shortcut panel. Loading the layout binds the rows, measures their spacing and stacks
 * the visible ones; entering the stage restacks them, creates the dim layer and touch listener and
 * starts a fold. showMenu() and fold() then drive three things together: the panel's vertical
 * scale, the dim layer's visibility and whether the listener is enabled. Both tag their sequence
 * alike, so starting one cancels the other, and showed_ tells the press handler whether there is
 * anything to fold. Row buttons that open links leave the link to a delayed action while the panel
 * folds.
 */
#include "common/ExpandedMenu.h"

#include <vector>

#include "ZUBinding.h"
#include "ZUDialog.h"
#include "common/CommonDialog.h"
#include "common/GameLoaders.h"
#include "common/HowToPlayDialog.h"
#include "common/OutsideLink.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/actions/Actions.h"
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "services/AdsFlow.h"
#include "services/PromotionSettings.h"
#include "services/ServiceLocator.h"

namespace rokka {

namespace {

void showEveryBannerAd() {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads != nullptr) {
            ads->showBannerAd();
        }
    }
}

}  // namespace

platform::RefPtr<ExpandedMenu> ExpandedMenu::create() {
    return platform::createInitialized<ExpandedMenu>();
}

platform::RefPtr<ExpandedMenu> ExpandedMenu::createNode() {
    return openLayout<ExpandedMenu>(kLayout);
}

bool ExpandedMenu::init() {
    if (!Widget::init()) {
        return false;
    }
    showed_ = false;
    return true;
}

void ExpandedMenu::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    // The layout spaces its rows evenly from the top; hidden rows give their
    // place to the ones below.
    std::vector<platform::Button*> rows;
    for (platform::Button* row : {buttonSettings_, buttonLeaderboard_, buttonAchivement_,
                                  buttonMoreGames_, buttonFacebook_, buttonRating_, buttonHelp_}) {
        if (row != nullptr) {
            rows.push_back(row);
        }
    }
    // Measured before updateRows() moves anything, since the layout's own positions are the
    // source. In a panel 400 high with rows at 350 and 290, the spacing is 60 and the margin 400 -
    // 350 - 30 = 20, taking a row's position as its middle.
    if (rows.size() >= 2) {
        rowHeight_ = rows[0]->getPositionY() - rows[1]->getPositionY();
    } else if (!rows.empty()) {
        rowHeight_ = rows[0]->getContentSize().height;
    }
    if (!rows.empty()) {
        margin_ = getContentSize().height - rows[0]->getPositionY() - rowHeight_ / 2;
    }
    updateRows();
}

void ExpandedMenu::updateRows() {
    const PromotionSettings& settings = PromotionSettings::getInstance();
    const auto show = [](platform::Button* row, bool visible) {
        if (row != nullptr) {
            row->setVisible(visible);
        }
    };
    show(buttonAchivement_, false);
    show(buttonMoreGames_, !settings.getMakerPage().empty());
    show(buttonFacebook_, !settings.getMakerPage().empty());
    show(buttonRating_, !settings.getStorePage().empty());
    // Without a help page, help opens how to play.
    show(buttonHelp_, true);
    // Without a positive spacing, as before a layout with rows has been read, visibility is still
    // applied but there is nothing to stack by.
    if (rowHeight_ <= 0) {
        return;
    }
    // Counted first, because positions run down from the panel's top and so depend on its final
    // height.
    int visible = 0;
    for (platform::Button* row : {buttonSettings_, buttonLeaderboard_, buttonAchivement_,
                                  buttonMoreGames_, buttonFacebook_, buttonRating_, buttonHelp_}) {
        if (row != nullptr && row->isVisible()) {
            ++visible;
        }
    }
    const float height = 2 * margin_ + visible * rowHeight_;
    const float width = getContentSize().width;
    setContentSize({width, height});
    int index = 0;
    for (platform::Button* row : {buttonSettings_, buttonLeaderboard_, buttonAchivement_,
                                  buttonMoreGames_, buttonFacebook_, buttonRating_, buttonHelp_}) {
        if (row != nullptr && row->isVisible()) {
            // With margin 20, spacing 60 and five visible rows the height is 340: the first row
            // lands at 290, the second at 230 and the fifth at 50, which leaves 20 below it.
            row->setPositionY(height - margin_ - (index + 0.5f) * rowHeight_);
            ++index;
        }
    }
    if (background_ != nullptr) {
        background_->setContentSize({width, height});
        background_->setPosition(width / 2, height / 2);
    }
}

void ExpandedMenu::onEnter() {
    Widget::onEnter();
    // The promotion settings may have changed since the layout was read, so the rows are worked
    // out again.
    updateRows();
    if (dimLayer_ == nullptr && getParent() != nullptr) {
        auto dim = platform::LayerColor::create({0, 0, 0, kDimOpacity});
        dim->setVisible(showed_);
        // The layer is the parent's child, not the menu's, so the menu's folding scale does not
        // squash it; one z-order lower draws it behind the panel.
        getParent()->addChild(dim, getLocalZOrder() - 1);
        dimLayer_ = dim;
        placeDimLayer();
    }
    if (!touchListener_) {
        touchListener_ = platform::TouchListener::create();
        touchListener_->setSwallowTouches(true);
        // Claiming the touch is what brings the matching end event to this listener.
        touchListener_->onTouchBegan = [](platform::Touch&, platform::Event&) { return true; };
        touchListener_->onTouchEnded = [this](platform::Touch&, platform::Event&) {
            onOutsidePressed();
        };
        platform::Director::getInstance()
            ->getEventDispatcher()
            .addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    }
    touchListener_->setEnabled(showed_);
    // Leaves the panel folded after entering, whatever scale the layout gave it, and switches the
    // listener off again.
    hideMenu();
}

void ExpandedMenu::onExit() {
    // The listener's callback holds a plain pointer to the menu, so it goes before the menu leaves
    // the stage; the null makes the next onEnter() build a new one.
    if (touchListener_) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(
            touchListener_.get());
        touchListener_ = nullptr;
    }
    // The layer hangs on the parent, so it would stay behind if not removed here.
    if (dimLayer_ != nullptr) {
        dimLayer_->removeFromParent();
        dimLayer_ = nullptr;
    }
    Widget::onExit();
}

void ExpandedMenu::placeDimLayer() {
    platform::Node* parent = getParent();
    if (dimLayer_ == nullptr || parent == nullptr) {
        return;
    }
    // The parent may be scaled and centred in a wider window: the layer
    // takes the window's corners in the parent's space.
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    // For an unrotated parent at half scale whose origin is at (100, 0) of an 800 x 480 window,
    // the corners become (-200, 0) and (1400, 960), and the layer 1600 x 960.
    const platform::Vec2 low = parent->convertToNodeSpace({0, 0});
    const platform::Vec2 high = parent->convertToNodeSpace({window.width, window.height});
    dimLayer_->setPosition(low);
    dimLayer_->setContentSize({high.x - low.x, high.y - low.y});
}

void ExpandedMenu::showMenu() {
    // Ends a fold still running, whose last step would hide the panel again.
    stopActionByTag(kFoldActionTag);
    placeDimLayer();
    // Made visible before the scaling starts, or the unfolding could not be seen; showed_ and the
    // listener wait for the end of the sequence.
    auto sequence = platform::Sequence::create(platform::CallFunc::create([this] {
                                                   setVisible(true);
                                                   if (dimLayer_ != nullptr) {
                                                       dimLayer_->setVisible(true);
                                                   }
                                               }),
                                               platform::ScaleTo::create(kFoldSeconds, 1.0f, 1.0f),
                                               platform::CallFunc::create([this] {
                                                   showed_ = true;
                                                   if (touchListener_) {
                                                       touchListener_->setEnabled(true);
                                                   }
                                               }));
    sequence->setTag(kFoldActionTag);
    runAction(sequence);
}

void ExpandedMenu::hideMenu() {
    fold(true);
}

void ExpandedMenu::fold(bool animated) {
    // Cancels an unfolding midway, so its final step cannot turn showed_ and the listener back on.
    stopActionByTag(kFoldActionTag);
    showed_ = false;
    if (touchListener_) {
        touchListener_->setEnabled(false);
    }
    const auto folded = [this] {
        setVisible(false);
        if (dimLayer_ != nullptr) {
            dimLayer_->setVisible(false);
        }
    };
    if (!animated) {
        // Zero height is also where the next showMenu() starts its scaling from.
        setScale(1.0f, 0.0f);
        folded();
        return;
    }
    auto sequence = platform::Sequence::create(platform::ScaleTo::create(kFoldSeconds, 1.0f, 0.0f),
                                               platform::CallFunc::create(folded));
    sequence->setTag(kFoldActionTag);
    runAction(sequence);
}

void ExpandedMenu::onOutsidePressed() {
    CommonDialog::playClickSound();
    // Any action counts, a pending link as well as the fold itself, so such a press gives the
    // click and nothing more.
    if (getNumberOfRunningActions() != 0) {
        return;
    }
    if (showed_) {
        hideMenu();
    }
    if (restoreBanner_) {
        showFirstBannerAd();
    }
}

void ExpandedMenu::openLinkLater(const std::string& link) {
    // The sequence has no fold tag, so the fold that follows does not cancel it, and its 0.1 s
    // outlasts the 0.05 s fold. The link is captured by copy, as the caller's string may be gone
    // by then.
    runAction(
        platform::Sequence::create(platform::DelayTime::create(kLinkDelay),
                                   platform::CallFunc::create([link] { openOutsideLink(link); })));
}

void ExpandedMenu::onButtonSettingsPressed() {
    CommonDialog::playClickSound();
    if (auto dialog = SettingsDialog::openNode()) {
        dialog->addDialogDidShowCallback([](zu::dialog::Dialog*) { hideAllBannerAds(); }, 0);
        // restoreBanner_ is copied at the press, so the callback needs no menu, and a later
        // setRestoreBanner() does not affect this dialog.
        dialog->addDialogDidHideCallback(
            [restore = restoreBanner_](zu::dialog::Dialog*) {
                if (restore) {
                    showEveryBannerAd();
                }
            },
            0);
        dialog->show(zu::dialog::Dialog::TopLevel);
    }
    // At once: the dialog pauses everything under it, the fold included.
    fold(false);
}

void ExpandedMenu::onButtonLeaderboardPressed() {
    CommonDialog::playClickSound();
    if (auto* analytics = ServiceLocator::getAnalytics()) {
        analytics->trackEvent("Expand", "Leaderboard button", "", -1);
    }
}

void ExpandedMenu::onButtonAchivementPressed() {}

void ExpandedMenu::onButtonMoreGamesPressed() {
    CommonDialog::playClickSound();
    openLinkLater(PromotionSettings::getInstance().getMakerPage());
    hideMenu();
}

void ExpandedMenu::onButtonFacebookPressed() {
    onButtonMoreGamesPressed();
}

void ExpandedMenu::onButtonRatingPressed() {
    CommonDialog::playClickSound();
    openLinkLater(PromotionSettings::getInstance().getStorePage());
    hideMenu();
}

void ExpandedMenu::onButtonHelpPressed() {
    CommonDialog::playClickSound();
    const std::string& link = PromotionSettings::getInstance().getHelpLink();
    if (link.empty()) {
        HowToPlayDialog::showOnTop();
        // Not animated, as in the settings handler: the panel must be folded without waiting for
        // actions.
        fold(false);
        return;
    }
    openLinkLater(link);
    hideMenu();
}

platform::Button* ExpandedMenu::getRow(const std::string& name) const {
    for (platform::Button* row : {buttonSettings_, buttonLeaderboard_, buttonAchivement_,
                                  buttonMoreGames_, buttonFacebook_, buttonRating_, buttonHelp_}) {
        // Hidden rows are found too; an unknown name gives null.
        if (row != nullptr && row->getName() == name) {
            return row;
        }
    }
    return nullptr;
}

bool ExpandedMenu::onAssignMember(platform::Ref* target, const std::string& name,
                                  platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, background_);
    ZU_ASSIGN_MEMBER(name, node, buttonSettings_);
    ZU_ASSIGN_MEMBER(name, node, buttonLeaderboard_);
    ZU_ASSIGN_MEMBER(name, node, buttonAchivement_);
    ZU_ASSIGN_MEMBER(name, node, buttonMoreGames_);
    ZU_ASSIGN_MEMBER(name, node, buttonFacebook_);
    ZU_ASSIGN_MEMBER(name, node, buttonRating_);
    ZU_ASSIGN_MEMBER(name, node, buttonHelp_);
    return false;
}

platform::ClickHandler ExpandedMenu::onResolveMenuItemSelector(platform::Ref* target,
                                                               const std::string& selector) {
    // Bindings for another target get an empty handler, as do selectors not listed below.
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onButtonSettingsPressed",
                       zu::bindClick(this, &ExpandedMenu::onButtonSettingsPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonLeaderboardPressed",
                       zu::bindClick(this, &ExpandedMenu::onButtonLeaderboardPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonAchivementPressed",
                       zu::bindClick(this, &ExpandedMenu::onButtonAchivementPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonMoreGamesPressed",
                       zu::bindClick(this, &ExpandedMenu::onButtonMoreGamesPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonFacebookPressed",
                       zu::bindClick(this, &ExpandedMenu::onButtonFacebookPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonRatingPressed",
                       zu::bindClick(this, &ExpandedMenu::onButtonRatingPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonHelpPressed",
                       zu::bindClick(this, &ExpandedMenu::onButtonHelpPressed));
    return {};
}

}  // namespace rokka
