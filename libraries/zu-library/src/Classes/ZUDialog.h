#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/actions/FiniteTimeAction.h"
#include "platform/ui/Widget.h"

namespace zu::dialog {

class DialogTree;

// A modal window. show() asks the dialog manager to put it on top of the
// running scene's stack of dialogs (everything below pauses) and hide() to take
// it off again. Opening and closing run the dialog's transitions one dialog at
// a time; the dialog is active (closes on an outside tap) from the end of its
// opening until its closing starts.
//
// The dialog counts as hit exactly where a touch falls outside its box, so a
// touch-enabled dialog swallows taps outside itself and turns them into
// onClickedOutside(); touches inside go to its children.
class Dialog : public platform::Widget {
public:
    // The level that means "on top, whatever the current depth".
    static constexpr unsigned TopLevel = 123456;
    // The z-order a dialog's container is attached at.
    static constexpr int ContainerLocalZOrder = 123456;

    using Callback = std::function<void(Dialog* dialog)>;

    static platform::RefPtr<Dialog> create();
    bool init() override;

    // Makes a container when the dialog has none (a node of the window's size,
    // following the window's size, holding only the dialog), requests the
    // push, then fits the scale.
    virtual void show(unsigned level);
    virtual void hide();
    // The parent node: what the dialog tree attaches and detaches.
    virtual platform::Node* getContainer();
    virtual const platform::Node* getContainer() const;
    virtual void setActive(bool active);
    bool isActive() const { return active_; }
    // 1-based position in its tree's stack once shown.
    unsigned getDialogLevel() const { return level_; }
    // The level the last show() asked for.
    unsigned getRequestedLevel() const { return requestedLevel_; }

    // Hides an active dialog; nothing while it opens or closes.
    virtual void onClickedOutside();
    // Run the callbacks of their list; overrides call the base.
    virtual void onDialogWillShow();
    virtual void onDialogDidShow();
    virtual void onDialogWillHide();
    virtual void onDialogDidHide();

    // Callbacks run in ascending priority, equal priorities in the order added.
    Dialog* addDialogWillShowCallback(Callback callback, int priority = 0);
    Dialog* addDialogDidShowCallback(Callback callback, int priority = 0);
    Dialog* addDialogWillHideCallback(Callback callback, int priority = 0);
    Dialog* addDialogDidHideCallback(Callback callback, int priority = 0);

    // Timed actions run one after the other on the dialog when it opens or
    // closes (on the dialog's own action node, so they never disturb actions
    // a subclass runs on the dialog itself).
    Dialog* addShowingTransition(platform::FiniteTimeAction* action);
    Dialog* addHidingTransition(platform::FiniteTimeAction* action);
    const std::vector<platform::RefPtr<platform::FiniteTimeAction>>& getShowingTransitions() const {
        return showingTransitions_;
    }
    const std::vector<platform::RefPtr<platform::FiniteTimeAction>>& getHidingTransitions() const {
        return hidingTransitions_;
    }
    platform::Node* getActionNode() const { return actionNode_; }

    // The fraction of the window's limiting dimension the dialog fills when shown.
    void setFitRatio(float ratio) { fitRatio_ = ratio; }
    float getFitRatio() const { return fitRatio_; }
    void setFittingEnabled(bool enabled) { fitting_ = enabled; }
    bool isFittingEnabled() const { return fitting_; }
    // Applies the fit ratio to the current window and content size.
    void fitToWindow();

    bool hitTest(platform::Vec2 worldPoint) const override;
    void onEnter() override;
    void onExit() override;

    Dialog() = default;

protected:
    using CallbackList = std::vector<std::pair<Callback, int>>;
    static void addCallback(CallbackList& list, Callback callback, int priority);
    void invokeCallbacks(const CallbackList& list);

private:
    friend class DialogTree;
    void setDialogLevel(unsigned level) { level_ = level; }

    bool active_ = false;
    unsigned level_ = 0;
    unsigned requestedLevel_ = TopLevel;
    float fitRatio_ = 0.68f;
    bool fitting_ = true;
    platform::RefPtr<platform::Node> actionNode_;
    std::vector<platform::RefPtr<platform::FiniteTimeAction>> showingTransitions_;
    std::vector<platform::RefPtr<platform::FiniteTimeAction>> hidingTransitions_;
    CallbackList willShow_;
    CallbackList didShow_;
    CallbackList willHide_;
    CallbackList didHide_;
};

}  // namespace zu::dialog
