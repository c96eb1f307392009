#include "platform/render/PrefixCachePolicy.h"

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
    if (valid_ && cachedCount_ <= same && cachedCount_ < now.items.size()) {
        return {cachedCount_, 0, 0};
    }
    valid_ = false;
    if (building_) {
        if (buildCount_ <= same && buildCount_ < now.items.size()) {
            return nextBand();
        }
        // Its draws changed before it was done: made again once they rest.
        building_ = false;
    }
    // Worth a picture: at least two draws hiding the window, and something after them.
    const bool worth = same >= 2 && same < now.items.size() && now.startsWithCover();
    stillFrames_ = worth ? stillFrames_ + 1 : 0;
    if (stillFrames_ < kFramesBeforeCaching) {
        return {};
    }
    stillFrames_ = 0;
    building_ = true;
    buildCount_ = same;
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
    cachedCount_ = buildCount_;
    return {cachedCount_, plan.build, plan.band};
}

void PrefixCachePolicy::drop() {
    valid_ = false;
    building_ = false;
}

}  // namespace platform
