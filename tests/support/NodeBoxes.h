#pragma once

#include <algorithm>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/scene/Node.h"

// What a player sees of a node: its content box carried through its world
// transform (for a turned node, the box round its turned corners).
inline platform::Rect worldBox(const platform::Node& node) {
    const platform::Size size = node.getContentSize();
    const platform::Vec2 corners[] = {node.convertToWorldSpace({0, 0}),
                                      node.convertToWorldSpace({size.width, 0}),
                                      node.convertToWorldSpace({0, size.height}),
                                      node.convertToWorldSpace({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const platform::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Whether two boxes share more than a sliver: edges that touch, or anti-
// aliased rims a point deep, do not count.
inline bool overlaps(const platform::Rect& a, const platform::Rect& b, float slack = 1.0f) {
    return a.getMinX() + slack < b.getMaxX() && b.getMinX() + slack < a.getMaxX() &&
           a.getMinY() + slack < b.getMaxY() && b.getMinY() + slack < a.getMaxY();
}

// `slack` lets the inner box stand out that far (rounding of equal boxes).
inline bool inside(const platform::Rect& inner, const platform::Rect& outer, float slack = 0) {
    return inner.getMinX() + slack >= outer.getMinX() &&
           inner.getMaxX() - slack <= outer.getMaxX() &&
           inner.getMinY() + slack >= outer.getMinY() && inner.getMaxY() - slack <= outer.getMaxY();
}

inline std::string describe(const platform::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.getMinX())) + ", " +
           std::to_string(static_cast<int>(r.getMinY())) + ") - (" +
           std::to_string(static_cast<int>(r.getMaxX())) + ", " +
           std::to_string(static_cast<int>(r.getMaxY())) + ")";
}
