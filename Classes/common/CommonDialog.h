#pragma once

#include <string>

#include "ZUDialog.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/nodes/LayerColor.h"

namespace rokka {

// What the game's dialogs share: they fill 0.7 of the window, dim the screen
// behind themselves, sit at the window's centre, open with a short pop (or
// drop in from above the window), shrink away when they close, and close on
// the back key (the click sound, then hide). A dialog's layout file has the
// dialog as its root; members and handlers bind to it by name, and
// "onBackButtonPressed" is every dialog's own.
class CommonDialog : public zu::dialog::Dialog,
                     public platform::MemberAssigner,
                     public platform::SelectorResolver,
                     public platform::NodeLoadedListener {
public:
    static constexpr float kFitRatio = 0.7f;
    static constexpr std::uint8_t kDimOpacity = 100;
    static constexpr float kPopSeconds = 0.18f;
    static constexpr float kCloseSeconds = 0.1f;
    static constexpr float kDropSeconds = 0.5f;
    // The drop entrance's action, stopped when the window is resized under it.
    static constexpr int kDropTag = 0x44524f50;
    // The glow behind the button Enter presses.
    static constexpr const char* kKeyFocusName = "key-focus";

    enum class Entrance { Pop, Drop };

    bool init() override;

    // The click every button handler plays first (sound effect 0).
    static void playClickSound();
    // Reports the screen to analytics when it enters the stage ("" for none).
    virtual const char* getScreenName() const { return ""; }

    virtual void onBackButtonPressed();
    // Enter: the default button's press. The default button is the first
    // shown and enabled one named, in this order, "ok", "play",
    // "betting-play", "receive", "left", "watch", "yes", "close" or "leave";
    // a glow behind it shows where Enter goes.
    virtual void onEnterKeyPressed();
    platform::Node* findDefaultButton() const;

    void onDialogWillShow() override;
    // Closing shrinks the dialog a little and lifts the dimming.
    void onDialogWillHide() override;
    // While on the screen it covers the ad banners (AdsFlow), drawn over
    // everything of the window.
    void onEnter() override;
    void onExit() override;
    // A window resized under an open dialog: the dimming covers it again, the
    // dialog takes its middle at the fit of the new size.
    void onParentSizeChanged(platform::Size parentSize) override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    // Fits every button's text inside its button.
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    platform::LayerColor* getDimLayer() const { return dimLayer_; }

protected:
    // Chosen before showing: the pop, or the drop from twice the window's
    // height above the dialog's place with an elastic landing.
    void setEntrance(Entrance entrance) { entrance_ = entrance; }

private:
    platform::LayerColor* dimLayer_ = nullptr;
    Entrance entrance_ = Entrance::Pop;
    void markDefaultButton();

    bool popAdded_ = false;
    bool closeAdded_ = false;
};

}  // namespace rokka
