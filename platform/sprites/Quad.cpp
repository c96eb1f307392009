/*
 * Builds premultiplied vertex colours and turns a rectangle with corner texture coordinates into
 * two triangles for the renderer. The transform is applied to the corners here, so the batch
 * carries positions already transformed.
 */
#include "platform/sprites/Quad.h"

#include <algorithm>
#include <array>

namespace platform {

Color4B premultipliedColor(Color4F color, std::uint8_t opacity) {
    const float a = std::clamp(color.a, 0.0f, 1.0f) * opacity / 255.0f;
    // Alpha scales the colour before rounding, so half-transparent white at opacity 255 gives 1 *
    // 0.5 * 255 + 0.5 = 128 in each channel, equal to its alpha.
    auto channel = [a](float c) {
        return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * a * 255.0f + 0.5f);
    };
    return {channel(color.r), channel(color.g), channel(color.b),
            static_cast<std::uint8_t>(a * 255.0f + 0.5f)};
}

void drawQuad(Renderer& renderer, const Affine& transform, const Rect& rect, const QuadUv& uv,
              const QuadStyle& style) {
    const std::array<Vertex, 4> vertices{{
        {transform.apply(Vec2{rect.getMinX(), rect.getMinY()}), style.color, uv.bottomLeft},
        {transform.apply(Vec2{rect.getMaxX(), rect.getMinY()}), style.color, uv.bottomRight},
        {transform.apply(Vec2{rect.getMinX(), rect.getMaxY()}), style.color, uv.topLeft},
        {transform.apply(Vec2{rect.getMaxX(), rect.getMaxY()}), style.color, uv.topRight},
    }};
    // Both triangles share the bottom-right to top-left diagonal and wind the same way.
    static constexpr std::array<std::uint16_t, 6> kIndices{0, 1, 2, 2, 1, 3};
    TriangleBatch batch;
    batch.texture = style.texture;
    batch.program = style.program;
    batch.blend = style.blend;
    batch.vertices = vertices;
    batch.indices = kIndices;
    renderer.drawTriangles(batch);
}

}  // namespace platform
