#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/render/Renderer.h"

namespace platform {

// One renderer call of a frame, as recorded.
struct FrameItem {
    enum class Kind : std::uint8_t {
        Draw,
        ClipShape,
        ClipContent,
        EndClip,
        BeginTarget,
        EndTarget
    };
    Kind kind = Kind::Draw;
    bool inverted = false;
    // Drawn without blending to the same pixels (see FrameRecording::addDraw).
    bool opaque = false;
    // Every vertex colour is opaque white: the texture's own pixels, drawn
    // without the colour multiply (a cheaper pixel on a software driver).
    bool white = false;
    // A uniform callback or a render target: never equal to anything.
    bool changing = false;
    BlendFunc blend = BlendFunc::kPremultiplied;
    float alphaThreshold = 1;
    const Texture* texture = nullptr;
    const ProgramState* program = nullptr;
    std::uint64_t textureStamp = 0;
    std::uint64_t programStamp = 0;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    Rect bounds;  // design points
    Color4F clearColor;
};

// What the recording cannot see of a draw's texture and program: their
// content stamps (a stamp changes whenever the pixels or uniform values do),
// whether uniform callbacks may change it behind the recording's back, and
// whether every texel of the texture is opaque.
struct DrawFacts {
    std::uint64_t textureStamp = 0;
    std::uint64_t programStamp = 0;
    bool changing = false;
    bool opaqueTexture = false;
};

// One frame's calls with the vertices and indices they draw, so that it can
// be compared with the frame before and drawn later, in full or in part.
// Knows nothing of GL.
struct FrameRecording {
    std::vector<FrameItem> items;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    Size designSize;
    Color4F clearColor;
    int framebufferWidth = 0, framebufferHeight = 0;
    bool hasTargets = false;
    // Keeps what the items point at alive until they are drawn.
    std::vector<RefPtr<Ref>> held;

    // Empty, for a frame of this area (design points, at least 1 x 1) on a
    // framebuffer of this many pixels.
    void start(Size area, Color4F clear, int pixelsWide, int pixelsHigh);
    void clear();

    // A draw with the normal or straight-alpha blend, the default program,
    // opaque vertex colours and an opaque texture (or none) is marked opaque;
    // one with the default program and only opaque white vertices, white.
    // Indices past the batch's vertices are dropped. False when the batch is
    // empty or too big for 16-bit indices (nothing recorded).
    bool addDraw(const TriangleBatch& batch, const DrawFacts& facts);
    void addClipShape(bool inverted, float alphaThreshold);
    void addClipContent();
    void addEndClip();
    void addBeginTarget(Texture& target, std::uint64_t stamp, Color4F clear);
    void addEndTarget();

    // Whether a draw is two triangles covering one axis-aligned rectangle
    // (then `rect` is it).
    bool axisRectangle(const FrameItem& item, Rect& rect) const;
    // Whether the first item is an opaque rectangle that hides the whole
    // frame, so nothing under it shows.
    bool startsWithCover() const;
};

// Whether two items draw the same pixels (their recordings hold the vertices).
bool itemsEqual(const FrameRecording& a, const FrameItem& x, const FrameRecording& b,
                const FrameItem& y);
// Same area, clear colour and framebuffer, and no render target in either:
// only then can one frame be drawn as changes to the other.
bool comparableFrames(const FrameRecording& a, const FrameRecording& b);
// Whether `now` draws exactly what `was` drew.
bool sameFrames(const FrameRecording& was, const FrameRecording& now);

}  // namespace platform
