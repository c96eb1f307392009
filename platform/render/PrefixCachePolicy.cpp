#include "platform/render/PrefixCachePolicy.h"

#include "platform/render/FrameDamage.h"

namespace platform {

PrefixCachePolicy::Plan PrefixCachePolicy::plan(const FrameRecording& was,
                                                const FrameRecording& now, bool comparable) {
    if (!comparable) {
        valid_ = false;
        return {};
    }
    const std::size_t same = sameLeadingDraws(was, now);
    if (valid_ && cachedCount_ <= same && cachedCount_ < now.items.size()) {
        return {cachedCount_, false};
    }
    valid_ = false;
    // Worth a picture: at least two draws hiding the window, and something after them.
    const bool worth = same >= 2 && same < now.items.size() && now.startsWithCover();
    stillFrames_ = worth ? stillFrames_ + 1 : 0;
    if (stillFrames_ < kFramesBeforeCaching) {
        return {};
    }
    return {same, true};
}

void PrefixCachePolicy::built(std::size_t count) {
    cachedCount_ = count;
    valid_ = true;
}

}  // namespace platform
