#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

using Kind = FrameItem::Kind;

// Boxes that overlap or nearly touch become one (design points).
constexpr float kNear = 4;
// Boxes that touch merge while the box over both is at most this share of
// the two boxes' areas.
constexpr float kMergedShare = 1.25f;
// How far ahead a draw that came or went is looked past for the next equal pair.
constexpr std::size_t kResync = 16;

WholeRedraw wholeFor(const FrameItem& item) {
    return item.kind == Kind::BeginTarget || item.kind == Kind::EndTarget
               ? WholeRedraw::RenderTarget
               : WholeRedraw::Clip;
}

// The part of a box inside the area.
float shownArea(const Rect& r, Size area) {
    return std::max(0.0f, std::min(r.getMaxX(), area.width) - std::max(r.getMinX(), 0.0f)) *
           std::max(0.0f, std::min(r.getMaxY(), area.height) - std::max(r.getMinY(), 0.0f));
}

bool touch(const Rect& a, const Rect& b);

void mergeBoxes(std::vector<Rect>& boxes) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (touch(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].unionWithRect(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
    // Too many passes: the two boxes whose union adds the least area become one.
    auto area = [](const Rect& r) { return r.size.width * r.size.height; };
    while (boxes.size() > kMaxDamageBoxes) {
        std::size_t bestI = 0, bestJ = 1;
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const float added =
                    area(boxes[i].unionWithRect(boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (added < best) {
                    best = added;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        boxes[bestI] = boxes[bestI].unionWithRect(boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
        mergeBoxes(boxes);
    }
}

bool touch(const Rect& a, const Rect& b) {
    if (!(a.getMinX() - kNear <= b.getMaxX() && b.getMinX() - kNear <= a.getMaxX() &&
          a.getMinY() - kNear <= b.getMaxY() && b.getMinY() - kNear <= a.getMaxY())) {
        return false;
    }
    // Each box is drawn in a pass of its own, where they overlap twice: one
    // box over both is worth it unless it holds much that neither does (two
    // pieces meeting at a corner stay two).
    auto area = [](const Rect& r) { return r.size.width * r.size.height; };
    return area(a.unionWithRect(b)) <= kMergedShare * (area(a) + area(b));
}

// Adds a box, merged with every box it touches.
void addBox(std::vector<Rect>& boxes, Rect box) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (touch(boxes[i], box)) {
                box = box.unionWithRect(boxes[i]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    boxes.push_back(box);
}

void extend(Rect& box, bool& any, Vec2 point) {
    if (!any) {
        box = {point.x, point.y, 0, 0};
        any = true;
        return;
    }
    box = box.unionWithRect({point.x, point.y, 0, 0});
}

// Hands `add` the boxes two different draws need drawn again: when only some
// of the vertices of one batch moved or changed colour (one card of a hand,
// one of several labels drawn together), the old and the new place of each
// triangle that uses them; otherwise the bounds of both draws. False as soon as `add` says the
// boxes cover too much.
template <class Add>
bool changedParts(const FrameRecording& was, const FrameItem& x, const FrameRecording& now,
                  const FrameItem& y, Add&& add) {
    const bool sameShape =
        x.texture == y.texture && x.textureStamp == y.textureStamp && x.program == y.program &&
        x.programStamp == y.programStamp && x.blend == y.blend && !x.changing && !y.changing &&
        x.vertexCount == y.vertexCount && x.indexCount == y.indexCount &&
        std::memcmp(was.indices.data() + x.firstIndex, now.indices.data() + y.firstIndex,
                    x.indexCount * sizeof(std::uint16_t)) == 0;
    if (!sameShape) {
        return add(x.bounds) && add(y.bounds);
    }
    const Vertex* a = was.vertices.data() + x.firstVertex;
    const Vertex* b = now.vertices.data() + y.firstVertex;
    const std::uint16_t* in = now.indices.data() + y.firstIndex;
    auto differs = [&](std::uint16_t v) { return std::memcmp(a + v, b + v, sizeof(Vertex)) != 0; };
    for (std::uint32_t t = 0; t + 2 < y.indexCount; t += 3) {
        if (!differs(in[t]) && !differs(in[t + 1]) && !differs(in[t + 2])) {
            continue;
        }
        // The old place and the new, apart: a piece that jumped across the
        // window needs no box over everything between.
        Rect from, to;
        bool anyFrom = false, anyTo = false;
        for (std::uint32_t k = t; k < t + 3; ++k) {
            extend(from, anyFrom, a[in[k]].position);
            extend(to, anyTo, b[in[k]].position);
        }
        if (!add(from) || !add(to)) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* wholeRedrawName(WholeRedraw cause) {
    static constexpr std::array<const char*, kWholeRedrawCauses> kNames = {
        "none", "no_frame_before",   "new_setup", "pixels_not_kept", "render_target",
        "clip", "most_of_the_window"};
    return kNames[static_cast<std::size_t>(cause)];
}

WholeRedraw findDamage(const FrameRecording& was, const FrameRecording& now,
                       std::vector<Rect>& boxes) {
    boxes.clear();
    const auto& before = was.items;
    const auto& after = now.items;
    std::size_t first = 0;
    while (first < before.size() && first < after.size() &&
           itemsEqual(was, before[first], now, after[first])) {
        ++first;
    }
    std::size_t tail = 0;
    while (tail < before.size() - first && tail < after.size() - first &&
           itemsEqual(was, before[before.size() - 1 - tail], now, after[after.size() - 1 - tail])) {
        ++tail;
    }
    const std::size_t beforeEnd = before.size() - tail, afterEnd = after.size() - tail;
    const Size points = now.designSize;
    const float window = points.width * points.height;
    // Boxes are merged as they come, so that many changes in one place (a
    // pack of cards being shuffled) count as the one place they cover.
    auto add = [&](Rect box) {
        addBox(boxes, box);
        float total = 0;
        for (const Rect& b : boxes) {
            total += shownArea(b, points);
        }
        return total <= kMostOfTheWindow * window;
    };
    // The draws between are paired in order: equal ones as they come, a run
    // of draws that came or went skipped to the next equal pair (within
    // kResync), what is left changed in place. Pixels under no unpaired draw
    // are drawn by the same draws in the same order in both frames.
    auto gone = [&](const FrameItem& item) {
        return item.kind != Kind::Draw ? wholeFor(item)
               : add(item.bounds)      ? WholeRedraw::None
                                       : WholeRedraw::MostOfTheWindow;
    };
    std::size_t i = first, j = first;
    while (i < beforeEnd || j < afterEnd) {
        if (i < beforeEnd && j < afterEnd && itemsEqual(was, before[i], now, after[j])) {
            ++i;
            ++j;
            continue;
        }
        std::size_t skipBefore = 0, skipAfter = 0;
        for (std::size_t k = 1; k <= kResync && skipBefore + skipAfter == 0; ++k) {
            if (j < afterEnd && i + k < beforeEnd &&
                itemsEqual(was, before[i + k], now, after[j])) {
                skipBefore = k;
            } else if (i < beforeEnd && j + k < afterEnd &&
                       itemsEqual(was, before[i], now, after[j + k])) {
                skipAfter = k;
            }
        }
        if (skipBefore + skipAfter == 0 && i < beforeEnd && j < afterEnd) {
            if (before[i].kind != Kind::Draw) {
                return wholeFor(before[i]);
            }
            if (after[j].kind != Kind::Draw) {
                return wholeFor(after[j]);
            }
            if (!changedParts(was, before[i], now, after[j], add)) {
                return WholeRedraw::MostOfTheWindow;
            }
            ++i;
            ++j;
            continue;
        }
        if (skipBefore + skipAfter == 0) {
            (i < beforeEnd ? skipBefore : skipAfter) = 1;
        }
        for (; skipBefore > 0; --skipBefore, ++i) {
            if (const WholeRedraw whole = gone(before[i]); whole != WholeRedraw::None) {
                return whole;
            }
        }
        for (; skipAfter > 0; --skipAfter, ++j) {
            if (const WholeRedraw whole = gone(after[j]); whole != WholeRedraw::None) {
                return whole;
            }
        }
    }
    return mergeDamage(boxes, points);
}

bool findLeadingDamage(const FrameRecording& was, const FrameRecording& now, std::size_t count,
                       std::vector<Rect>& boxes) {
    boxes.clear();
    if (was.items.size() < count || now.items.size() < count) {
        return false;
    }
    const float most = kMostMended * now.designSize.width * now.designSize.height;
    auto add = [&](Rect box) {
        addBox(boxes, box);
        float total = 0;
        for (const Rect& b : boxes) {
            total += shownArea(b, now.designSize);
        }
        return total <= most;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const FrameItem& x = was.items[i];
        const FrameItem& y = now.items[i];
        if (x.kind != Kind::Draw || y.kind != Kind::Draw) {
            return false;
        }
        if (!itemsEqual(was, x, now, y) && !changedParts(was, x, now, y, add)) {
            return false;
        }
    }
    mergeBoxes(boxes);
    return true;
}

WholeRedraw mergeDamage(std::vector<Rect>& boxes, Size area) {
    mergeBoxes(boxes);
    float total = 0;
    for (const Rect& box : boxes) {
        total += shownArea(box, area);
    }
    return total <= kMostOfTheWindow * area.width * area.height ? WholeRedraw::None
                                                                : WholeRedraw::MostOfTheWindow;
}

WholeRedraw DamageHistory::nextFrame(WholeRedraw change, const std::vector<Rect>& changes,
                                     int bufferAge, Size area, std::vector<Rect>& boxes) {
    WholeRedraw whole = change;
    if (whole == WholeRedraw::None) {
        // The frames the buffer has not seen, besides this one.
        const std::size_t missed = bufferAge > 0 ? static_cast<std::size_t>(bufferAge - 1) : 0;
        if (bufferAge <= 0 || missed > frames_.size()) {
            whole = WholeRedraw::PixelsNotKept;
        } else {
            boxes = changes;
            for (std::size_t i = frames_.size() - missed; i < frames_.size(); ++i) {
                if (frames_[i].whole != WholeRedraw::None) {
                    whole = frames_[i].whole;
                    break;
                }
                boxes.insert(boxes.end(), frames_[i].boxes.begin(), frames_[i].boxes.end());
            }
            if (whole == WholeRedraw::None && missed > 0) {
                whole = mergeDamage(boxes, area);
            }
        }
    }
    if (frames_.size() == kFramesKept) {
        frames_.erase(frames_.begin());
    }
    frames_.push_back({change, change == WholeRedraw::None ? changes : std::vector<Rect>{}});
    return whole;
}

bool drawsChangedAt(const FrameRecording& was, const FrameRecording& now, Vec2 point) {
    if (now.designSize != was.designSize) {
        return true;
    }
    const auto covers = [point](const FrameItem& item) {
        return item.kind == Kind::Draw && item.bounds.containsPoint(point);
    };
    std::size_t i = 0, j = 0;
    for (;; ++i, ++j) {
        while (i < now.items.size() && !covers(now.items[i])) {
            ++i;
        }
        while (j < was.items.size() && !covers(was.items[j])) {
            ++j;
        }
        if (i == now.items.size() || j == was.items.size()) {
            return (i == now.items.size()) != (j == was.items.size());
        }
        if (!itemsEqual(now, now.items[i], was, was.items[j])) {
            return true;
        }
    }
}

std::size_t sameLeadingDraws(const FrameRecording& was, const FrameRecording& now) {
    std::size_t same = 0;
    while (same < was.items.size() && same < now.items.size() &&
           now.items[same].kind == Kind::Draw &&
           itemsEqual(was, was.items[same], now, now.items[same])) {
        ++same;
    }
    return same;
}

Rect toDamagePixels(const Rect& points, Size area, int pixelsWide, int pixelsHigh) {
    const float sx = static_cast<float>(pixelsWide) / area.width;
    const float sy = static_cast<float>(pixelsHigh) / area.height;
    const float x0 = std::max(0.0f, std::floor(points.getMinX() * sx) - 1);
    const float y0 = std::max(0.0f, std::floor(points.getMinY() * sy) - 1);
    const float x1 = std::min(static_cast<float>(pixelsWide), std::ceil(points.getMaxX() * sx) + 1);
    const float y1 = std::min(static_cast<float>(pixelsHigh), std::ceil(points.getMaxY() * sy) + 1);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace platform
