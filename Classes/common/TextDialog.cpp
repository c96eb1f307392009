/*
 * Adds a caption label, bound as "txtAction", to what TextNoticeDialog binds; setActionText
 * changes nothing until the layout has set that label.
 */
#include "common/TextDialog.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"

namespace rokka {

void TextDialog::setActionText(const std::string& text) {
    if (txtAction_ != nullptr) {
        txtAction_->setString(text);
    }
}

bool TextDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER_NAMED(name, node, "txtAction", txtAction_);
    return TextNoticeDialog::onAssignMember(target, name, node);
}

}  // namespace rokka
