#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/render/FrameRecording.h"

namespace platform {

// When the still start of a frame (a background and a table that hide the
// window) is drawn once into a picture of the window's size and copied from
// it after that, one unblended copy instead of layers drawn over each other.
//
// The picture holds the first getCachedCount() draws of a frame. It is made
// once those draws have stayed the same for kFramesBeforeCaching frames that
// changed elsewhere, a band of kBands at a time, one band a frame (drawn or
// unchanged), so that no frame pays for the whole picture; it is used while
// frames start with the same draws. When some of them change (a label of
// the top bar, a badge), the picture is drawn again where they changed and
// used on; when they change again the next frame, the picture is made again
// at once of the draws before the change, which have rested all along.
class PrefixCachePolicy {
public:
    static constexpr int kFramesBeforeCaching = 3;
    static constexpr int kBands = 4;

    struct Plan {
        // Leading items of the frame the picture stands for (0: none).
        std::size_t use = 0;
        // Leading items to draw into band `band` of the picture first (0: none).
        std::size_t build = 0;
        int band = 0;
        // The picture is drawn again first inside getMendBoxes() (design
        // points), so that it holds `use` leading draws of this frame.
        bool mend = false;
    };

    // What to do for `now`, drawn after `was`; `comparable` tells whether the
    // two can be compared at all (comparableFrames, a frame before at all).
    Plan plan(const FrameRecording& was, const FrameRecording& now, bool comparable);
    // What to do while `shown` stays on screen unchanged: the next band of a
    // picture being made, if any.
    Plan idle(const FrameRecording& shown);
    // The picture no longer holds what frames start with (or could not be made).
    void drop();
    bool isValid() const { return valid_; }
    std::size_t getCachedCount() const { return cachedCount_; }
    const std::vector<Rect>& getMendBoxes() const { return mendBoxes_; }

private:
    Plan nextBand();
    // Starts a picture of the first `count` draws of `now` when they hide the
    // window and something follows them.
    Plan startPicture(const FrameRecording& now, std::size_t count);

    std::size_t cachedCount_ = 0;
    bool valid_ = false;
    int stillFrames_ = 0;
    // The fewest leading draws that stayed the same over the still frames.
    std::size_t leastSame_ = 0;
    // The frame before mended the picture.
    bool mendedLast_ = false;
    std::vector<Rect> mendBoxes_;
    // A picture of buildCount_ items being made, bandsDone_ of its bands drawn.
    bool building_ = false;
    std::size_t buildCount_ = 0;
    int bandsDone_ = 0;
};

}  // namespace platform
