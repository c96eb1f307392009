#pragma once

#include "common/LayoutDialog.h"
#include "common/TextNoticeDialog.h"

namespace rokka {

// Asks before leaving a game that carries a leave penalty
// ("common/FineNotifyDialog"): the close button runs the action (leaving
// the table) and hides, the continue button only hides.
class FineNotifyDialog : public LayoutDialog<FineNotifyDialog, TextNoticeDialog> {
public:
    static constexpr const char* kLayout = "common/FineNotifyDialog";

    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

private:
    void onContinueButtonPressed();
};

}  // namespace rokka
