#pragma once

#include <functional>
#include <string>

#include "common/CommonDialog.h"
#include "platform/ui/Text.h"

namespace rokka {

// Asks before leaving a game that carries a leave penalty
// ("common/FineNotifyDialog"): the close button runs the action (leaving
// the table) and hides, the continue button only hides.
class FineNotifyDialog : public CommonDialog {
public:
    static constexpr const char* kLayout = "common/FineNotifyDialog";

    static platform::RefPtr<FineNotifyDialog> create();
    static platform::RefPtr<FineNotifyDialog> openNode();

    void setText(const std::string& text);
    void setActionCallback(std::function<void()> callback) { action_ = std::move(callback); }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    platform::Text* getDescription() const { return description_; }

private:
    void onCloseButtonPressed();
    void onContinueButtonPressed();

    platform::Text* description_ = nullptr;
    std::function<void()> action_;
};

}  // namespace rokka
