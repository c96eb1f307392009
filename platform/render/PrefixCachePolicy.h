#pragma once

#include <cstddef>

#include "platform/render/FrameRecording.h"

namespace platform {

// When the still start of a frame (a background and a table that hide the
// window) is drawn once into a picture of the window's size and copied from
// it after that, one unblended copy instead of layers drawn over each other.
//
// The picture holds the first getCachedCount() draws of a frame. It is used
// while frames start with the same draws, made once those draws have stayed
// the same for kFramesBeforeCaching frames, and dropped when they change.
class PrefixCachePolicy {
public:
    static constexpr int kFramesBeforeCaching = 3;

    struct Plan {
        // Leading items of the frame the picture stands for (0: none).
        std::size_t use = 0;
        // The picture has to be made first, of those items.
        bool build = false;
    };

    // What to do for `now`, drawn after `was`; `comparable` tells whether the
    // two can be compared at all (comparableFrames, a frame before at all).
    Plan plan(const FrameRecording& was, const FrameRecording& now, bool comparable);
    // The picture planned was made of `count` items.
    void built(std::size_t count);
    // The picture no longer holds what frames start with (or was never made).
    void drop() { valid_ = false; }
    bool isValid() const { return valid_; }
    std::size_t getCachedCount() const { return cachedCount_; }

private:
    std::size_t cachedCount_ = 0;
    bool valid_ = false;
    int stillFrames_ = 0;
};

}  // namespace platform
