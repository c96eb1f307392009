#pragma once

#include "platform/base/Affine.h"
#include "platform/base/Color.h"
#include "platform/render/Renderer.h"

namespace platform {

// Texture coordinates of a quad's corners.
struct QuadUv {
    Vec2 bottomLeft{0, 1};
    Vec2 bottomRight{1, 1};
    Vec2 topLeft{0, 0};
    Vec2 topRight{1, 0};
};

// Node colour and opacity as a premultiplied vertex colour.
constexpr Color4B premultipliedColor(Color3B color, std::uint8_t opacity) {
    return {static_cast<std::uint8_t>((color.r * opacity + 127) / 255),
            static_cast<std::uint8_t>((color.g * opacity + 127) / 255),
            static_cast<std::uint8_t>((color.b * opacity + 127) / 255), opacity};
}
// A straight-alpha colour (r, g, b, a) premultiplied, times an extra opacity.
Color4B premultipliedColor(Color4F color, std::uint8_t opacity);

struct QuadStyle {
    const Texture* texture = nullptr;
    const ProgramState* program = nullptr;
    BlendFunc blend = BlendFunc::kPremultiplied;
    Color4B color;  // premultiplied
};

// Emits one quad covering `rect` (node space) through `transform`.
void drawQuad(Renderer& renderer, const Affine& transform, const Rect& rect, const QuadUv& uv,
              const QuadStyle& style);

}  // namespace platform
