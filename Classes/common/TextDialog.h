#pragma once

#include <string>

#include "common/LayoutDialog.h"
#include "common/TextNoticeDialog.h"
#include "platform/ui/Text.h"

namespace rokka {

// A one-line notice with a close button ("common/TextDialog"): the
// leave-penalty notice, the leaderboard notice.
class TextDialog : public LayoutDialog<TextDialog, TextNoticeDialog> {
public:
    static constexpr const char* kLayout = "common/TextDialog";

    // The close button's caption as shown.
    void setActionText(const std::string& text);

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;

    platform::Text* getActionLabel() const { return txtAction_; }

private:
    platform::Text* txtAction_ = nullptr;
};

}  // namespace rokka
