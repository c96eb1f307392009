/*
 * Passes text straight to the label bound from the layout, so setText has no effect before
 * binding, and maps the close selector to a handler that clicks, runs the action and hides, in
 * that order.
 */
#include "common/TextNoticeDialog.h"

#include "ZUBinding.h"

namespace rokka {

void TextNoticeDialog::setText(const std::string& text) {
    if (description_ != nullptr) {
        description_->setString(text);
    }
}

void TextNoticeDialog::onCloseButtonPressed() {
    playClickSound();
    // The action may release the last other reference to this dialog; this one keeps it alive
    // until hide() has returned.
    platform::RefPtr<TextNoticeDialog> keep(this);
    if (action_) {
        action_();
    }
    hide();
}

bool TextNoticeDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                      platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER_NAMED(name, node, "description", description_);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler TextNoticeDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                   const std::string& selector) {
    if (target == this && selector == "onCloseButtonPressed") {
        return [this](platform::Ref*) { onCloseButtonPressed(); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
