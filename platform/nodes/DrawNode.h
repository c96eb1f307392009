#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"

namespace platform {

// Solid shapes collected in the node's space and drawn in one batch, tinted
// by the node's displayed opacity. Colours are straight alpha.
class DrawNode : public Node {
public:
    static RefPtr<DrawNode> create();

    // A segment `width` points wide with square ends.
    void drawLine(Vec2 from, Vec2 to, float width, Color4F color);
    // Corners `origin` and `destination`, in any order.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
    // A convex polygon (points in order) filled and, with a border width
    // above 0, outlined.
    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth,
                     Color4F borderColor);
    void drawSolidPoly(std::span<const Vec2> points, Color4F color) {
        drawPolygon(points, color, 0, color);
    }
    void drawDot(Vec2 center, float radius, Color4F color);
    void clear();

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Affine& transform) override;

private:
    struct Point {
        Vec2 position;
        Color4F color;
    };
    void addTriangle(Point a, Point b, Point c);

    std::vector<Point> points_;  // three per triangle
    std::vector<Vertex> scratch_;
    std::vector<std::uint16_t> indices_;
    BlendFunc blend_ = BlendFunc::kPremultiplied;
};

}  // namespace platform
