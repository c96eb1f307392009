/*
 * Builds rotations, bounds of transformed rectangles and inverses for the 2D affine transform.
 */
#include "platform/base/Affine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Affine Affine::rotation(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // At 90 degrees this takes (1, 0) to (0, -1), a clockwise turn with y up.
    return {cs, -sn, sn, cs, 0, 0};
}

// All four corners are needed, since a rotation can make any of them the extreme one.
Rect Affine::apply(const Rect& r) const {
    const Vec2 corners[4] = {
        apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
        apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        return identity();
    }
    const float inv = 1.0f / det;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives scale
    // 0.5 with tx -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace platform
