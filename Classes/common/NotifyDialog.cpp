/*
 * Swaps the localised label for the server's message and answers the two buttons. Trying the link
 * passes it through the web link check to opener_ or, when that is empty, to platform::openUrl.
 * Both buttons then end alike: mustUpdate_ exits the application, otherwise the dialog hides.
 */
#include "common/NotifyDialog.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"
#include "platform/base/Log.h"
#include "platform/system/OpenUrl.h"
#include "services/PlatformAgent.h"

namespace rokka {

// Call this after the layout has bound the labels: before that both pointers are null and the text
// is lost, not kept for later.
void NotifyDialog::setDescrition(const std::string& text) {
    if (descriptionLabelMulti_ != nullptr) {
        descriptionLabelMulti_->setVisible(false);
    }
    if (descriptionLabel_ != nullptr) {
        descriptionLabel_->setVisible(true);
        descriptionLabel_->setString(text);
    }
}

void NotifyDialog::onTryButtonPressed() {
    playClickSound();
    // A refused link skips only the opening. The steps below still run, so a must-update notice
    // exits even then, and the opener's own result is not looked at either.
    if (!platform::isWebLink(url_)) {
        platform::log::warning("NotifyDialog: the notice's link is not a web link; not opened");
    } else if (opener_) {
        opener_(url_);
    } else {
        platform::openUrl(url_);
    }
    if (mustUpdate_) {
        PlatformAgent::getInstance().exitApplication();
    } else {
        hide();
    }
}

void NotifyDialog::onNoButtonPressed() {
    playClickSound();
    if (mustUpdate_) {
        PlatformAgent::getInstance().exitApplication();
    } else {
        hide();
    }
}

bool NotifyDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                  platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER_NAMED(name, node, "backgroundSprite", backgroundSprite_);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "descriptionLabel", descriptionLabel_);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "descriptionLabelMulti", descriptionLabelMulti_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler NotifyDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                               const std::string& selector) {
    if (target == this && selector == "onTryButtonPressed") {
        return [this](platform::Ref*) { onTryButtonPressed(); };
    }
    if (target == this && selector == "onNoButtonPressed") {
        return [this](platform::Ref*) { onNoButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
