/*
 * Declares the dialog that offers a video for chips; it adds one reward label to FreeChipsDialog,
 * bound by name from the layout and filled in onNodeLoaded.
 */
#pragma once

#include "common/LayoutDialog.h"
#include "interfaces/home-scene/layer/FreeChipsDialog.h"
#include "platform/ui/Text.h"

namespace rokka {

// Free chips from home ("common/VideoDialog"): a video for kVideoReward.
class VideoDialog : public LayoutDialog<VideoDialog, FreeChipsDialog> {
public:
    static constexpr const char* kLayout = "common/VideoDialog";

    const char* getScreenName() const override { return "Money dialog"; }
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;

    platform::Text* getRewardLabel() const { return rewardLabel_; }

private:
    // Null until onAssignMember meets the node of this name, so callers of the getter must allow
    // for that.
    platform::Text* rewardLabel_ = nullptr;
};

}  // namespace rokka
