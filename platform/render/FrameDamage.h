#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/render/FrameRecording.h"

namespace platform {

// Why a frame that changed was drawn in full rather than inside boxes round
// what changed.
enum class WholeRedraw : std::uint8_t {
    // Drawn in part (or not drawn at all).
    None,
    // No frame before it to compare with (the first, a resize, an expose, a
    // recreated context, a read in mid-frame).
    NoFrameBefore,
    // Another size, framebuffer or clear colour than the frame before.
    NewSetup,
    // The buffer drawn into does not hold the frames the changes are
    // relative to (the window does not keep its pixels, or says nothing of
    // the age of its buffers).
    PixelsNotKept,
    // A render target is drawn in this frame or the one before.
    RenderTarget,
    // A clip begins, ends or changes its shape among the changes.
    Clip,
    // The boxes round the changes cover most of the window.
    MostOfTheWindow,
};
inline constexpr std::size_t kWholeRedrawCauses = 7;
// "none", "no_frame_before", "new_setup", "pixels_not_kept",
// "render_target", "clip", "most_of_the_window".
const char* wholeRedrawName(WholeRedraw cause);

// Above this share of the window a partial redraw saves too little. Boxes
// overlap little and each is one pass that sends only the draws over it, so
// below this a partial redraw shades fewer pixels than a whole one; the
// passes cost little besides.
inline constexpr float kMostOfTheWindow = 0.8f;
// Each box is one pass over the frame's draws (the cards dealt to six seats
// at once are some eight places).
inline constexpr std::size_t kMaxDamageBoxes = 8;

// The boxes (design points) round the draws of `now` that differ from `was`:
// the draws before the first and after the last difference match, and of
// what lies between, draws are paired in order, equal ones left out, so a
// draw that comes or goes among them (a card dealt into a hand drawn before
// the seats) damages only its own box; boxes that touch merge, and at most
// kMaxDamageBoxes stay. None when nothing differs.
// Otherwise, when the frame has to be drawn whole instead, why (the boxes are
// then meaningless). The frames must be comparable (comparableFrames).
WholeRedraw findDamage(const FrameRecording& was, const FrameRecording& now,
                       std::vector<Rect>& boxes);

// Above this share of the window a picture of still draws is made again
// rather than drawn again where its draws changed.
inline constexpr float kMostMended = 0.25f;

// The boxes (design points) round the first `count` draws of `now` that
// differ from those of `was`, as findDamage finds them; false when either
// frame has fewer, one of them is no draw, or the boxes cover more than
// kMostMended of the window.
bool findLeadingDamage(const FrameRecording& was, const FrameRecording& now, std::size_t count,
                       std::vector<Rect>& boxes);

// Merges boxes that overlap or nearly touch (unless the box over both would
// hold much that neither does), then those whose union adds
// the least area until at most kMaxDamageBoxes stay; MostOfTheWindow when they then cover more than
// kMostOfTheWindow of the area, else None.
WholeRedraw mergeDamage(std::vector<Rect>& boxes, Size area);

// What the buffer drawn into misses. A window with several buffers hands
// out one that holds a frame presented some swaps ago (its age); it has to
// be drawn again wherever any frame since that one changed. Keeps what the
// last few frames changed.
class DamageHistory {
public:
    // Frames further back are not kept: an older buffer is drawn whole.
    static constexpr std::size_t kFramesKept = 4;

    // The boxes to draw a frame in, from what it changed (`change` None
    // with `changes` its boxes, or why it changed as a whole) and the age of
    // the buffer (0: unknown pixels, 1: the frame drawn last). Remembers
    // this frame's change; `boxes` are meaningless unless None comes back.
    WholeRedraw nextFrame(WholeRedraw change, const std::vector<Rect>& changes, int bufferAge,
                          Size area, std::vector<Rect>& boxes);
    // Nothing known of the frames before (a new context, a resize).
    void clear() { frames_.clear(); }

private:
    struct Change {
        WholeRedraw whole = WholeRedraw::None;
        std::vector<Rect> boxes;
    };
    // Oldest first.
    std::vector<Change> frames_;
};

// Whether `now`'s draws covering a point (design points) differ from `was`'s.
bool drawsChangedAt(const FrameRecording& was, const FrameRecording& now, Vec2 point);

// How many leading items of `now` are draws equal to those of `was`.
std::size_t sameLeadingDraws(const FrameRecording& was, const FrameRecording& now);

// A design-point box as the framebuffer pixels it touches, one more on each
// side for filtering at the edges, inside the framebuffer (x and y from the
// lower-left).
Rect toDamagePixels(const Rect& points, Size area, int pixelsWide, int pixelsHigh);

}  // namespace platform
