/*
 * Runs the table menu's four buttons: layout selectors resolve to click handlers here, and each
 * handler in the header passes its stored action to one shared routine that clicks, hides the menu
 * and calls the action.
 */
#include "interfaces/game-scene/TableMenuDialog.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"

namespace rokka {

void TableMenuDialog::run(const std::function<void()>& action) {
    playClickSound();
    // The menu goes first, so what the action opens comes on top of the table.
    const std::function<void()> chosen = action;
    // The parameter refers to a field of this dialog, so the local copy stays callable even if
    // hiding destroys the dialog. An action that was never set just closes the menu.
    hide();
    if (chosen) {
        chosen();
    }
}

platform::ClickHandler TableMenuDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                  const std::string& selector) {
    if (target == this) {
        ZU_RESOLVE_HANDLER(selector, "onHowToPlayButtonPressed",
                           zu::bindClick(this, &TableMenuDialog::onHowToPlayButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onLastRoundButtonPressed",
                           zu::bindClick(this, &TableMenuDialog::onLastRoundButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onSettingsButtonPressed",
                           zu::bindClick(this, &TableMenuDialog::onSettingsButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onLeaveButtonPressed",
                           zu::bindClick(this, &TableMenuDialog::onLeaveButtonPressed));
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
