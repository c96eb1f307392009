#include "platform/render/FrameDamage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

using Kind = FrameItem::Kind;

// Boxes that overlap or nearly touch become one (design points).
constexpr float kNear = 4;

WholeRedraw wholeFor(const FrameItem& item) {
    return item.kind == Kind::BeginTarget || item.kind == Kind::EndTarget
               ? WholeRedraw::RenderTarget
               : WholeRedraw::Clip;
}

void mergeBoxes(std::vector<Rect>& boxes) {
    auto touch = [](const Rect& a, const Rect& b) {
        return a.getMinX() - kNear <= b.getMaxX() && b.getMinX() - kNear <= a.getMaxX() &&
               a.getMinY() - kNear <= b.getMaxY() && b.getMinY() - kNear <= a.getMaxY();
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (boxes.size() > kMaxDamageBoxes || touch(boxes[i], boxes[j])) {
                    boxes[i] = boxes[i].unionWithRect(boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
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
    auto shown = [&](const Rect& r) {
        return std::max(0.0f, std::min(r.getMaxX(), points.width) - std::max(r.getMinX(), 0.0f)) *
               std::max(0.0f, std::min(r.getMaxY(), points.height) - std::max(r.getMinY(), 0.0f));
    };
    float total = 0;
    auto add = [&](const Rect& box) {
        boxes.push_back(box);
        total += shown(box);
        return total <= kMostOfTheWindow * window;
    };
    if (beforeEnd - first == afterEnd - first) {
        for (std::size_t i = first; i < beforeEnd; ++i) {
            if (itemsEqual(was, before[i], now, after[i])) {
                continue;
            }
            if (before[i].kind != Kind::Draw) {
                return wholeFor(before[i]);
            }
            if (after[i].kind != Kind::Draw) {
                return wholeFor(after[i]);
            }
            if (!add(before[i].bounds.unionWithRect(after[i].bounds))) {
                return WholeRedraw::MostOfTheWindow;
            }
        }
    } else {
        for (const auto* list : {&before, &after}) {
            const std::size_t end = list == &before ? beforeEnd : afterEnd;
            for (std::size_t i = first; i < end; ++i) {
                if ((*list)[i].kind != Kind::Draw) {
                    return wholeFor((*list)[i]);
                }
                if (!add((*list)[i].bounds)) {
                    return WholeRedraw::MostOfTheWindow;
                }
            }
        }
    }
    mergeBoxes(boxes);
    total = 0;
    for (const Rect& box : boxes) {
        total += shown(box);
    }
    return total <= kMostOfTheWindow * window ? WholeRedraw::None : WholeRedraw::MostOfTheWindow;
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
