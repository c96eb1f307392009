#include "common/ExitDialog.h"

#include "common/GameLoaders.h"
#include "services/PlatformAgent.h"

namespace rokka {

namespace {
constexpr const char* kSource = "Classes/common/ExitDialog";
}

platform::RefPtr<ExitDialog> ExitDialog::create() {
    return platform::createInitialized<ExitDialog>();
}

platform::RefPtr<ExitDialog> ExitDialog::openNode() {
    return openLayout<ExitDialog>(kLayout);
}

void ExitDialog::onYesButtonPressed() {
    playClickSound();
    PlatformAgent::getInstance().exitApplication();
}

void ExitDialog::onNoButtonPressed() {
    playClickSound();
    hide();
}

bool ExitDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    if (target != this)
        return false;
    if (name == "backgroundSprite")
        return bindMember(backgroundSprite_, node, kSource);
    if (name == "adsSpace")
        return bindMember(adsSpace_, node, kSource);
    if (name == "reservedForAds")
        return bindMember(reservedForAds_, node, kSource);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler ExitDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target == this && selector == "onYesButtonPressed") {
        return [this](platform::Ref*) { onYesButtonPressed(); };
    }
    if (target == this && selector == "onNoButtonPressed") {
        return [this](platform::Ref*) { onNoButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
