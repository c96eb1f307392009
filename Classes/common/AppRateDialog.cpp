#include "common/AppRateDialog.h"

#include "common/AppRate.h"
#include "common/AppRateManager.h"
#include "common/GameLoaders.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"

namespace rokka {

platform::RefPtr<AppRateDialog> AppRateDialog::create() {
    return platform::createInitialized<AppRateDialog>();
}

platform::RefPtr<AppRateDialog> AppRateDialog::openNode() {
    return openLayout<AppRateDialog>(kLayout);
}

bool AppRateDialog::init() {
    if (!CommonDialog::init())
        return false;
    setPopEnabled(false);  // it drops in instead
    return true;
}

void AppRateDialog::onDialogWillShow() {
    CommonDialog::onDialogWillShow();
    // From twice the window's height above its place, once it has its place:
    // the drop starts when the push runs, also when the push had to wait.
    const platform::Vec2 place = getPosition();
    const float height = platform::Director::getInstance()->getVisibleSize().height;
    setPosition(place.x, place.y + 2 * height);
    runAction(platform::EaseAction::create(platform::MoveTo::create(kDropSeconds, place),
                                           platform::EaseCurve::ElasticOut, 0.3f));
}

void AppRateDialog::answer(int state) {
    playClickSound();
    AppRateManager::getInstance().setRate(static_cast<AppRate>(state));
    hide();
}

platform::ClickHandler AppRateDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                const std::string& selector) {
    if (target == this) {
        if (selector == "onRateButtonPressed")
            return [this](platform::Ref*) { answer(1); };
        if (selector == "onRemindButtonPressed")
            return [this](platform::Ref*) { answer(2); };
        if (selector == "onDeclineButtonPressed")
            return [this](platform::Ref*) { answer(3); };
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
