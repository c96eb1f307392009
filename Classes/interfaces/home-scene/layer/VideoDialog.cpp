/*
 * Writes the video reward into the dialog's label once the layout has loaded, relying on
 * onAssignMember having matched the layout's node to rewardLabel_ by then.
 */
#include "interfaces/home-scene/layer/VideoDialog.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"
#include "common/Money.h"

namespace rokka {

void VideoDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    FreeChipsDialog::onNodeLoaded(node, loader);
    // The label stays null when the layout names no such node.
    if (rewardLabel_ != nullptr) {
        rewardLabel_->setString(chipText(kVideoReward));
    }
}

bool VideoDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                 platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, rewardLabel_);
    return FreeChipsDialog::onAssignMember(target, name, node);
}

}  // namespace rokka
