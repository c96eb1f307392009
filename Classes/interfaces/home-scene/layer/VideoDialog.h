/*
 * Puts a layout and a reward label on top of the shared video dialog, which does the rest.
 */
#pragma once

#include "interfaces/home-scene/layer/FreeChipsDialog.h"
#include "platform/ui/Text.h"

namespace rokka {

// Free chips from home ("common/VideoDialog"): a video for kVideoReward.
class VideoDialog : public FreeChipsDialog {
public:
    static constexpr const char* kLayout = "common/VideoDialog";

    static platform::RefPtr<VideoDialog> create();
    static platform::RefPtr<VideoDialog> openNode();

    const char* getScreenName() const override { return "Money dialog"; }
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;

    platform::Text* getRewardLabel() const { return rewardLabel_; }

private:
    // Null until the layout binds it, so it is checked before use; the node tree owns the label,
    // not this pointer.
    platform::Text* rewardLabel_ = nullptr;
};

}  // namespace rokka
