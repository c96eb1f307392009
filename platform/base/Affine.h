#pragma once

#include "platform/base/Geometry.h"

namespace platform {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// `lhs * rhs` applies rhs first, so world = parentWorld * nodeToParent.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn clockwise on screen (y up).
    static Affine rotation(float degrees);

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies the linear part only (for directions and deltas).
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // The inverse; a singular transform (a zero scale) inverts to identity.
    Affine inverse() const;

    friend constexpr Affine operator*(const Affine& l, const Affine& r) {
        return {l.a * r.a + l.c * r.b,          l.b * r.a + l.d * r.b,
                l.a * r.c + l.c * r.d,          l.b * r.c + l.d * r.d,
                l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
    }
    constexpr bool operator==(const Affine&) const = default;
};

}  // namespace platform
