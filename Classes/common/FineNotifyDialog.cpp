/*
 * Turns a press on the continue button into a click sound and a hide, and leaves every other
 * selector to TextNoticeDialog.
 */
#include "common/FineNotifyDialog.h"

#include "common/GameLoaders.h"

namespace rokka {

void FineNotifyDialog::onContinueButtonPressed() {
    playClickSound();
    hide();
}

platform::ClickHandler FineNotifyDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                   const std::string& selector) {
    // The same selector aimed at another target also goes to the base class.
    if (target == this && selector == "onContinueButtonPressed") {
        return [this](platform::Ref*) { onContinueButtonPressed(); };
    }
    return TextNoticeDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
