/*
 * Builds a window-sized dialog around a spinner and limits how long it waits. Showing it starts a
 * one-shot timer; the timer and the back key both end in giveUp(), while any hiding cancels the
 * timer.
 */
#include "common/WaitingDialog.h"

#include "common/WaitingSprite.h"
#include "platform/base/Log.h"
#include "platform/scene/Director.h"

namespace rokka {

namespace {
constexpr const char* kTimeoutKey = "give_up";
}

platform::RefPtr<WaitingDialog> WaitingDialog::create() {
    return platform::createInitialized<WaitingDialog>();
}

bool WaitingDialog::init() {
    if (!CommonDialog::init()) {
        return false;
    }
    setFitRatio(0.68f);  // the dialogs' default, not the common 0.7
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    setContentSize(window);
    if (auto sprite = WaitingSprite::openNode()) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(window.width / 2, window.height / 2);
        addChild(sprite);
        sprite_ = sprite;
    }
    return true;
}

void WaitingDialog::giveUp() {
    if (givenUp_) {
        return;
    }
    // Set before hide() and the callback, so a nested call returns at once and hasGivenUp() is
    // already true for whoever asks.
    givenUp_ = true;
    platform::log::info("WaitingDialog: no answer; going on without the video");
    platform::RefPtr<WaitingDialog> keep(this);
    hide();
    if (giveUp_) {
        giveUp_();
    }
}

void WaitingDialog::onBackButtonPressed() {
    playClickSound();
    giveUp();
}

void WaitingDialog::onDialogDidShow() {
    CommonDialog::onDialogDidShow();
    scheduleOnce([this](float) { giveUp(); }, kTimeoutSeconds, kTimeoutKey);
}

void WaitingDialog::onDialogWillHide() {
    // Left running, the timer could mark a wait as given up after its owner had ended it.
    unschedule(kTimeoutKey);
    CommonDialog::onDialogWillHide();
}

}  // namespace rokka
