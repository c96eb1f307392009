/*
 * Connects the quit question's two buttons and three layout nodes to the dialog. Names and
 * selectors it does not know go on to CommonDialog, which keeps the shared bindings working.
 */
#include "common/ExitDialog.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"
#include "services/PlatformAgent.h"

namespace rokka {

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
    // A node meant for another target is refused before its name is looked at, so equal names
    // there cannot overwrite these fields.
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER_NAMED(name, node, "backgroundSprite", backgroundSprite_);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "adsSpace", adsSpace_);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "reservedForAds", reservedForAds_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler ExitDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target == this && selector == "onYesButtonPressed") {
        // The handler holds a plain pointer to the dialog, so it must not be called after the
        // dialog is destroyed.
        return [this](platform::Ref*) { onYesButtonPressed(); };
    }
    if (target == this && selector == "onNoButtonPressed") {
        return [this](platform::Ref*) { onNoButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
