#include "common/TextDialog.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"

namespace rokka {

platform::RefPtr<TextDialog> TextDialog::create() {
    return platform::createInitialized<TextDialog>();
}

platform::RefPtr<TextDialog> TextDialog::openNode() {
    return openLayout<TextDialog>(kLayout);
}

void TextDialog::setText(const std::string& text) {
    if (description_ != nullptr)
        description_->setString(text);
}

void TextDialog::setActionText(const std::string& text) {
    if (txtAction_ != nullptr)
        txtAction_->setString(text);
}

void TextDialog::onCloseButtonPressed() {
    playClickSound();
    platform::RefPtr<TextDialog> keep(this);
    if (action_)
        action_();
    hide();
}

bool TextDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    if (target != this)
        return false;
    ZU_ASSIGN_MEMBER_NAMED(name, node, "description", description_);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "txtAction", txtAction_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler TextDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target == this && selector == "onCloseButtonPressed") {
        return [this](platform::Ref*) { onCloseButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
