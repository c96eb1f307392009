#pragma once

#include <string>

#include "common/LayoutDialog.h"

namespace rokka {

// "Quit the game?" ("common/ExitDialog"): yes ends the game through the
// platform, no and the back key close the dialog. The layout keeps a space
// for an ad.
class ExitDialog : public LayoutDialog<ExitDialog> {
public:
    static constexpr const char* kLayout = "common/ExitDialog";

    const char* getScreenName() const override { return "Exit dialog"; }
    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Node* getAdsSpace() const { return adsSpace_; }

    void onYesButtonPressed();
    void onNoButtonPressed();

private:
    platform::Node* backgroundSprite_ = nullptr;
    platform::Node* adsSpace_ = nullptr;
    platform::Node* reservedForAds_ = nullptr;
};

}  // namespace rokka
