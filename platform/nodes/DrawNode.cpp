/*
 * Builds flat-coloured shapes as a list of triangles and hands them to the renderer in the draw
 * pass. The shape calls go through addTriangle into points_, in the node's own space, and the
 * shapes stay there from frame to frame until clear(). draw() applies the transform and the
 * displayed opacity afresh, so moving or fading the node needs no rebuilding. Later shapes come
 * later in the list.
 */
#include "platform/nodes/DrawNode.h"

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/sprites/Quad.h"

namespace platform {

RefPtr<DrawNode> DrawNode::create() {
    return createInitialized<DrawNode>();
}

void DrawNode::addTriangle(Point a, Point b, Point c) {
    points_.push_back(a);
    points_.push_back(b);
    points_.push_back(c);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, float width, Color4F color) {
    const Vec2 d = to - from;
    const float length = d.length();
    if (length <= 0 || width <= 0) {
        return;
    }
    // Half the width is added past both ends as well as to the sides. From (0,0) to (10,0) with
    // width 4, along is (2,0) and across is (0,2), so the corners span (-2,-2) to (12,2). The
    // length check above keeps this division from hitting zero.
    const float h = width / 2;
    const Vec2 along = d * (h / length);
    const Vec2 across{-along.y, along.x};
    const Vec2 a = from - along + across, b = from - along - across;
    const Vec2 c = to + along + across, e = to + along - across;
    addTriangle({a, color}, {b, color}, {c, color});
    addTriangle({c, color}, {b, color}, {e, color});
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
    const Vec2 points[] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(points, color, 0, color);
}

void DrawNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth,
                           Color4F borderColor) {
    if (points.size() < 3) {
        return;
    }
    // A fan around the first point: n points give n - 2 triangles, which fills the outline
    // correctly for convex shapes.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        addTriangle({points[0], fill}, {points[i], fill}, {points[i + 1], fill});
    }
    if (borderWidth > 0) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            drawLine(points[i], points[(i + 1) % points.size()], borderWidth, borderColor);
        }
    }
}

void DrawNode::drawDot(Vec2 center, float radius, Color4F color) {
    if (radius <= 0) {
        return;
    }
    constexpr int kSegments = 24;
    std::vector<Vec2> circle;
    circle.reserve(kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2 * 3.14159265f * i / kSegments;
        circle.push_back(
            {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)});
    }
    drawPolygon(circle, color, 0, color);
}

void DrawNode::clear() {
    points_.clear();
}

void DrawNode::draw(Renderer& renderer, const Affine& transform) {
    if (points_.empty()) {
        return;
    }
    const std::uint8_t opacity = getDisplayedOpacity();
    // Batches stay within 16-bit indices.
    constexpr std::size_t kChunk = 3 * 20000;
    // kChunk is a multiple of 3, so no triangle is split between batches. Indices restart at 0 in
    // each chunk and reach at most 59999; with 60003 points the second batch holds one triangle,
    // indexed 0, 1, 2.
    for (std::size_t start = 0; start < points_.size(); start += kChunk) {
        const std::size_t end = std::min(points_.size(), start + kChunk);
        scratch_.clear();
        indices_.clear();
        for (std::size_t i = start; i < end; ++i) {
            scratch_.push_back({transform.apply(points_[i].position),
                                premultipliedColor(points_[i].color, opacity),
                                {0, 0}});
            indices_.push_back(static_cast<std::uint16_t>(i - start));
        }
        TriangleBatch batch;
        batch.program = getProgramState();
        batch.blend = blend_;
        batch.vertices = scratch_;
        batch.indices = indices_;
        renderer.drawTriangles(batch);
    }
}

}  // namespace platform
