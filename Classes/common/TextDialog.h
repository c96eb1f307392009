#pragma once

#include <functional>
#include <string>

#include "common/CommonDialog.h"
#include "platform/ui/Text.h"

namespace rokka {

// A one-line notice with a close button ("common/TextDialog"): the
// leave-penalty notice, the leaderboard notice.
class TextDialog : public CommonDialog {
public:
    static constexpr const char* kLayout = "common/TextDialog";

    static platform::RefPtr<TextDialog> create();
    static platform::RefPtr<TextDialog> openNode();

    // Texts as shown (already looked up and formatted).
    void setText(const std::string& text);
    void setActionText(const std::string& text);
    // Runs when the close button is pressed, before the dialog hides.
    void setActionCallback(std::function<void()> callback) { action_ = std::move(callback); }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Text* getDescription() const { return description_; }
    platform::Text* getActionLabel() const { return txtAction_; }

private:
    void onCloseButtonPressed();

    platform::Text* description_ = nullptr;
    platform::Text* txtAction_ = nullptr;
    std::function<void()> action_;
};

}  // namespace rokka
