/*
 * Fills a message dialog with a text and up to two buttons, and runs the callback of the button
 * pressed. The size of callbacks_ is the number of buttons in use, and the same index links a
 * button, its label and its callback. Buttons should be added before the dialog is shown, because
 * onDialogWillShow uses that count to hide the spare ones and place the rest.
 */
#include "common/InfoDialog.h"

#include "ZUAssert.h"
#include "ZUBinding.h"
#include "common/GameLoaders.h"

namespace rokka {

namespace {

constexpr const char* kSource = "Classes/common/InfoDialog";

}  // namespace

void InfoDialog::setContent(const std::string& key) {
    if (descriptionLabel_ != nullptr) {
        descriptionLabel_->setKey(key);
    }
}

void InfoDialog::setContent(const std::string& key, std::vector<std::string> arguments) {
    if (descriptionLabel_ != nullptr) {
        descriptionLabel_->setKey(key, std::move(arguments));
    }
}

// Takes slot 0 (left) first, then slot 1 (right). It returns the dialog even when a button is
// refused, so calls can be chained.
InfoDialog* InfoDialog::addButton(const std::string& key, Callback callback) {
    if (callbacks_.size() >= kMaxButtons) {
        ZU_LOG_ASSERTION(kSource);
        return this;
    }
    // The label is picked before push_back, while the size is still the index of the new button.
    if (MultilingualLabel* label = labels_[callbacks_.size()]) {
        label->setKey(key);
    }
    if (!callback) {
        callback = [this] { hide(); };
    }
    callbacks_.push_back(std::move(callback));
    return this;
}

void InfoDialog::onDialogWillShow() {
    for (std::size_t i = 0; i < kMaxButtons; ++i) {
        if (buttons_[i] != nullptr) {
            buttons_[i]->setVisible(i < callbacks_.size());
        }
    }
    // Offsets from the middle of the dialog's bottom edge.
    const float middle = getContentSize().width / 2;
    // In a dialog 300 wide, one button sits at x = 150 and two sit at 105 and 195. With no
    // callbacks both are hidden and none is moved.
    if (callbacks_.size() == 1 && buttons_[0] != nullptr) {
        buttons_[0]->setPosition(middle, 30);
    } else if (callbacks_.size() == 2 && buttons_[0] != nullptr && buttons_[1] != nullptr) {
        buttons_[0]->setPosition(middle - 45, 30);
        buttons_[1]->setPosition(middle + 45, 30);
    }
    CommonDialog::onDialogWillShow();
}

void InfoDialog::onButtonPressed(std::size_t index) {
    playClickSound();
    // A press on a slot without a callback only plays the sound.
    if (index < callbacks_.size() && callbacks_[index]) {
        // The callback may release the dialog.
        platform::RefPtr<InfoDialog> keep(this);
        // A copy is run because the callback may call addButton, and the growing vector would move
        // the stored function while it is executing.
        Callback callback = callbacks_[index];
        callback();
    }
}

bool InfoDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER_NAMED(name, node, "descriptionLabel", descriptionLabel_);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "leftButton", buttons_[0]);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "rightButton", buttons_[1]);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "leftLabel", labels_[0]);
    ZU_ASSIGN_MEMBER_NAMED(name, node, "rightLabel", labels_[1]);
    return CommonDialog::onAssignMember(target, name, node);
}

platform::ClickHandler InfoDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target == this && selector == "onLeftButtonPressed") {
        return [this](platform::Ref*) { onButtonPressed(0); };
    }
    if (target == this && selector == "onRightButtonPressed") {
        return [this](platform::Ref*) { onButtonPressed(1); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
