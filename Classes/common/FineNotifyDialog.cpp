#include "common/FineNotifyDialog.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"

namespace rokka {

platform::RefPtr<FineNotifyDialog> FineNotifyDialog::create() {
    return platform::createInitialized<FineNotifyDialog>();
}

platform::RefPtr<FineNotifyDialog> FineNotifyDialog::openNode() {
    return openLayout<FineNotifyDialog>(kLayout);
}

void FineNotifyDialog::setText(const std::string& text) {
    if (description_ != nullptr)
        description_->setString(text);
}

void FineNotifyDialog::onCloseButtonPressed() {
    playClickSound();
    platform::RefPtr<FineNotifyDialog> keep(this);
    if (action_)
        action_();
    hide();
}

void FineNotifyDialog::onContinueButtonPressed() {
    playClickSound();
    hide();
}

bool FineNotifyDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                      platform::Node* node) {
    if (target != this)
        return false;
    ZU_ASSIGN_MEMBER_NAMED(name, node, "description", description_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler FineNotifyDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                   const std::string& selector) {
    if (target == this && selector == "onCloseButtonPressed") {
        return [this](platform::Ref*) { onCloseButtonPressed(); };
    }
    if (target == this && selector == "onContinueButtonPressed") {
        return [this](platform::Ref*) { onContinueButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
