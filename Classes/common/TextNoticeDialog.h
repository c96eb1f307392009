#pragma once

#include <functional>
#include <string>

#include "common/CommonDialog.h"
#include "platform/ui/Text.h"

namespace rokka {

// What the text notices share (TextDialog, FineNotifyDialog): the text bound
// as "description" and the close button ("onCloseButtonPressed"), which runs
// the action, if one is set, and then hides the dialog.
class TextNoticeDialog : public CommonDialog {
public:
    // The text as shown (already looked up and formatted).
    void setText(const std::string& text);
    // Runs when the close button is pressed, before the dialog hides.
    void setActionCallback(std::function<void()> callback) { action_ = std::move(callback); }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Text* getDescription() const { return description_; }

private:
    void onCloseButtonPressed();

    platform::Text* description_ = nullptr;
    std::function<void()> action_;
};

}  // namespace rokka
