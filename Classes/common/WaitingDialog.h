#pragma once

#include <functional>

#include "common/CommonDialog.h"

namespace rokka {

class WaitingSprite;

// Covers the screen with a spinner while a rewarded video is on its way; it
// has no buttons. Its owner hides it when the video ends. Should the video
// never answer, the dialog gives up on its own after kTimeoutSeconds, or when
// the player presses the back key: it closes and tells the owner through the
// give-up callback, so the flow goes on as if no video had been available.
class WaitingDialog : public CommonDialog {
public:
    static constexpr float kTimeoutSeconds = 15.0f;

    static platform::RefPtr<WaitingDialog> create();
    bool init() override;

    // Runs at most once, when the dialog gives up (not when its owner hides it).
    void setGiveUpCallback(std::function<void()> callback) { giveUp_ = std::move(callback); }
    bool hasGivenUp() const { return givenUp_; }
    void giveUp();

    void onBackButtonPressed() override;
    void onDialogDidShow() override;
    void onDialogWillHide() override;

    WaitingSprite* getWaitingSprite() const { return sprite_; }

private:
    WaitingSprite* sprite_ = nullptr;
    std::function<void()> giveUp_;
    bool givenUp_ = false;
};

}  // namespace rokka
