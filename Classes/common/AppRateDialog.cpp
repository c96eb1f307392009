/*
 * A rating prompt whose three buttons each store an answer and close it. The layout's selector
 * names become click handlers that hand a number to one shared method; other selectors and targets
 * fall through to CommonDialog.
 */
#include "common/AppRateDialog.h"

#include "common/AppRate.h"
#include "common/AppRateManager.h"
#include "common/GameLoaders.h"

namespace rokka {

bool AppRateDialog::init() {
    if (!CommonDialog::init()) {
        return false;
    }
    setEntrance(Entrance::Drop);
    return true;
}

// The cast checks nothing, so state must match an AppRate value: 1 is Rated, 2 RemindLater, 3
// Declined.
void AppRateDialog::answer(int state) {
    playClickSound();
    AppRateManager::getInstance().setRate(static_cast<AppRate>(state));
    hide();
}

platform::ClickHandler AppRateDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                const std::string& selector) {
    if (target == this) {
        if (selector == "onRateButtonPressed") {
            return [this](platform::Ref*) { answer(1); };
        }
        if (selector == "onRemindButtonPressed") {
            return [this](platform::Ref*) { answer(2); };
        }
        if (selector == "onDeclineButtonPressed") {
            return [this](platform::Ref*) { answer(3); };
        }
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
