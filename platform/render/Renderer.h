#pragma once

#include <cstdint>
#include <span>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace platform {

class ProgramState;
class Texture;

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;

    static const BlendFunc kPremultiplied;     // One, OneMinusSrcAlpha
    static const BlendFunc kNonPremultiplied;  // SrcAlpha, OneMinusSrcAlpha
    // Vertex colours are premultiplied, so adding them needs no alpha factor.
    static const BlendFunc kAdditive;  // One, One
    static const BlendFunc kDisabled;  // One, Zero
};
inline constexpr BlendFunc BlendFunc::kPremultiplied{BlendFactor::One,
                                                     BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kNonPremultiplied{BlendFactor::SrcAlpha,
                                                        BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kAdditive{BlendFactor::One, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::kDisabled{BlendFactor::One, BlendFactor::Zero};

// One vertex, already in world space (design points).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// Triangles that share a texture, a program and a blend function. The
// renderer may merge consecutive batches with equal state; the spans are only
// valid during the call.
struct TriangleBatch {
    const Texture* texture = nullptr;       // null: untextured (solid colour)
    const ProgramState* program = nullptr;  // null: the renderer's default
    BlendFunc blend = BlendFunc::kPremultiplied;
    std::span<const Vertex> vertices;
    std::span<const std::uint16_t> indices;  // triangles, three per face
};

// What the scene graph draws through. Nodes call it from Node::draw in
// painter's order; the Director brackets every frame with beginFrame/endFrame.
// The GL backend implements it; NullRenderer records calls for tests.
class Renderer {
public:
    virtual ~Renderer() = default;

    // `designSize` is the visible area in points that the frame maps onto the window.
    virtual void beginFrame(Size designSize, Color4F clearColor) = 0;
    virtual void endFrame() = 0;

    virtual void drawTriangles(const TriangleBatch& batch) = 0;

    // Stencil clipping: draws between beginClipShape and beginClippedContent
    // only mark the clip shape (pixels with alpha above the threshold); draws
    // up to endClip appear only inside it (outside it when inverted). Clips nest.
    virtual void beginClipShape(bool inverted, float alphaThreshold) = 0;
    virtual void beginClippedContent() = 0;
    virtual void endClip() = 0;

    // Offscreen drawing into a texture the backend made; false when the
    // backend cannot (draws then go to the frame as usual).
    virtual bool beginRenderTarget(Texture& target, Color4F clearColor) {
        (void)target;
        (void)clearColor;
        return false;
    }
    virtual void endRenderTarget() {}
};

}  // namespace platform
