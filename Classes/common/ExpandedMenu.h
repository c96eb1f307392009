#pragma once

#include <string>

#include "platform/events/EventListener.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/nodes/LayerColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace rokka {

// The drop-down panel of shortcuts under home's menu button
// ("common/ExpandedMenu"): settings, leaderboard, achievements, more games,
// the maker's page, rating and help. It unfolds downwards in 0.05 s over a
// dim layer that covers the window, and folds up again in 0.05 s; folded it
// is also hidden, so it takes no touches. While it is shown a swallowing
// touch listener takes every touch that none of its buttons took: the click,
// then, once the panel has finished moving, it folds.
//
// Rows whose link is empty in the promotion settings are hidden, and so is
// achievements, which leads nowhere; the rows that stay close up from the
// top. Help opens the help link, or how to play when there is none.
class ExpandedMenu : public platform::Widget,
                     public platform::MemberAssigner,
                     public platform::SelectorResolver,
                     public platform::NodeLoadedListener {
public:
    static constexpr const char* kLayout = "common/ExpandedMenu";
    static constexpr float kFoldSeconds = 0.05f;
    static constexpr float kLinkDelay = 0.1f;
    static constexpr std::uint8_t kDimOpacity = 100;
    // The tag of the show and fold sequences among the menu's actions.
    static constexpr int kFoldActionTag = 0x4d454e55;

    static platform::RefPtr<ExpandedMenu> create();
    // Reads the layout; null when it cannot be read.
    static platform::RefPtr<ExpandedMenu> createNode();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Unfolds; showed turns true only when the panel is whole.
    void showMenu();
    // Folds; showed turns false at once.
    void hideMenu();
    bool isShowed() const { return showed_; }

    // Whether closing the menu (an outside press, the settings dialog
    // closing) brings the banner back; false until set.
    void setRestoreBanner(bool restore) { restoreBanner_ = restore; }
    bool getRestoreBanner() const { return restoreBanner_; }

    // Shows or hides the rows by the promotion settings' links, then stacks
    // them (also on entering the stage).
    void updateRows();
    // The dim layer over the whole window again (after a resize).
    void placeDimLayer();

    void onButtonSettingsPressed();
    void onButtonLeaderboardPressed();
    void onButtonAchivementPressed();
    void onButtonMoreGamesPressed();
    void onButtonFacebookPressed();
    void onButtonRatingPressed();
    void onButtonHelpPressed();
    // A touch no button of the menu took.
    void onOutsidePressed();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    platform::LayerColor* getDimLayer() const { return dimLayer_; }
    platform::TouchListener* getTouchListener() const { return touchListener_; }
    platform::Button* getRow(const std::string& name) const;

private:
    void openLinkLater(const std::string& link);
    void fold(bool animated);

    bool showed_ = false;
    bool restoreBanner_ = false;
    platform::LayerColor* dimLayer_ = nullptr;
    platform::RefPtr<platform::TouchListener> touchListener_;
    platform::Node* background_ = nullptr;
    platform::Button* buttonSettings_ = nullptr;
    platform::Button* buttonLeaderboard_ = nullptr;
    platform::Button* buttonAchivement_ = nullptr;
    platform::Button* buttonMoreGames_ = nullptr;
    platform::Button* buttonFacebook_ = nullptr;
    platform::Button* buttonRating_ = nullptr;
    platform::Button* buttonHelp_ = nullptr;
    // The rows' spacing and the panel's margin above and below them, as the
    // layout has them.
    float rowHeight_ = 0;
    float margin_ = 0;
};

}  // namespace rokka
