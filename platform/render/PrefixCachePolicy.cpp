#include "platform/render/PrefixCachePolicy.h"

#include <algorithm>

#include "platform/render/FrameDamage.h"

namespace platform {

PrefixCachePolicy::Plan PrefixCachePolicy::plan(const FrameRecording& was,
                                                const FrameRecording& now, bool comparable) {
    if (!comparable) {
        drop();
        stillFrames_ = 0;
        return {};
    }
    const std::size_t same = sameLeadingDraws(was, now);
    if (valid_) {
        if (cachedCount_ <= same && cachedCount_ < now.items.size()) {
            mendedLast_ = false;
            return {cachedCount_, 0, 0};
        }
        if (!mendedLast_ && cachedCount_ < now.items.size() &&
            findLeadingDamage(was, now, cachedCount_, mendBoxes_)) {
            mendedLast_ = true;
            return {cachedCount_, 0, 0, true};
        }
        // Changing frame after frame: a picture of what rested under it.
        drop();
        return startPicture(now, same);
    }
    if (building_) {
        if (buildCount_ <= same && buildCount_ < now.items.size()) {
            return nextBand();
        }
        // Its draws changed before it was done: made of the draws before the change.
        return startPicture(now, same);
    }
    // Worth a picture: at least two draws hiding the window, and something after them.
    const bool worth = same >= 2 && same < now.items.size() && now.startsWithCover();
    stillFrames_ = worth ? stillFrames_ + 1 : 0;
    leastSame_ = stillFrames_ == 1 ? same : std::min(leastSame_, same);
    if (stillFrames_ < kFramesBeforeCaching) {
        return {};
    }
    return startPicture(now, leastSame_);
}

PrefixCachePolicy::Plan PrefixCachePolicy::startPicture(const FrameRecording& now,
                                                        std::size_t count) {
    stillFrames_ = 0;
    building_ = count >= 2 && count < now.items.size() && now.startsWithCover();
    if (!building_) {
        return {};
    }
    buildCount_ = count;
    bandsDone_ = 0;
    return nextBand();
}

PrefixCachePolicy::Plan PrefixCachePolicy::idle(const FrameRecording& shown) {
    if (!building_ || buildCount_ >= shown.items.size()) {
        return {};
    }
    return nextBand();
}

PrefixCachePolicy::Plan PrefixCachePolicy::nextBand() {
    const Plan plan{0, buildCount_, bandsDone_};
    if (++bandsDone_ < kBands) {
        return plan;
    }
    // The last band: the picture is whole and stands for its items at once.
    building_ = false;
    valid_ = true;
    mendedLast_ = false;
    cachedCount_ = buildCount_;
    return {cachedCount_, plan.build, plan.band};
}

void PrefixCachePolicy::drop() {
    valid_ = false;
    building_ = false;
    mendedLast_ = false;
}

}  // namespace platform
