#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTexture.h"
#include "platform/image/Image.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/FrameRecording.h"
#include "platform/render/PrefixCachePolicy.h"
#include "platform/render/Renderer.h"

namespace platform {

// The OpenGL ES 2 renderer behind the scene graph.
//
// Alpha: everything is premultiplied. Textures are uploaded premultiplied,
// nodes emit premultiplied vertex colours (colour times opacity, and the rgb
// times the alpha), so the normal blend is (One, OneMinusSrcAlpha) and the
// additive one (One, One) (see BlendMode in platform/sprites/Sprite.h).
//
// A frame is recorded between beginFrame and endFrame and drawn at endFrame
// (the recording and its comparison with the frame before know nothing of
// GL: platform/render/FrameRecording.h, FrameDamage.h, PrefixCachePolicy.h):
// - A frame that records exactly what the one before drew (same vertices,
//   texture contents, program states, clips and sizes) draws nothing and is
//   reported as skipped; the host then presents nothing.
// - When the framebuffer keeps its pixels between frames
//   (setFramebufferKeepsContent), a frame that differs from the one before
//   only in some draws is drawn again only inside a few boxes round what
//   changed (the scissor test, one pass over the frame's draws per box).
// - A draw with the normal or straight-alpha blend, the default program,
//   opaque vertex colours and an opaque texture (or none) is drawn without
//   blending: the pixels are the same, the work is less.
// - Uniform callbacks may change anything, so draws with them are never
//   taken as unchanged.
// - When a frame starts with an opaque picture over the whole window and the
//   draws after it up to the first change stayed the same for a few frames,
//   those draws are drawn once into a picture of the window's size and copied
//   from it after that (one unblended copy instead of a background and a
//   table drawn over each other), until they change.
// Draws outside a frame (a render texture drawn by hand) go to GL at once.
//
// Batching: consecutive draws with the same texture, program state and blend
// become one draw call. A program state's uniform callbacks run each time a
// batch drawn with it is flushed.
//
// The projection maps design points (origin lower-left) over the whole
// framebuffer; the host keeps the framebuffer size current.
//
// Clipping: a clip shape that is one axis-aligned rectangle that marks every
// pixel it covers (not inverted) clips through the scissor test; any other
// uses the stencil buffer, one bit per nesting level (up to 8).
class GlRenderer : public Renderer {
public:
    // Raised through the Director's event dispatcher after the GL context was
    // recreated and the cached programs rebuilt.
    static constexpr const char* kRendererRecreatedEvent = "event_renderer_recreated";

    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current GL ES 2 context; false (logged) when the built-in
    // programs do not build.
    bool init();
    void setFramebufferSize(int width, int height);
    int getFramebufferWidth() const { return framebufferWidth_; }
    int getFramebufferHeight() const { return framebufferHeight_; }
    // Whether the window's pixels survive from one frame to the next (the
    // host finds out) when the driver does not say how old its buffers are.
    void setFramebufferKeepsContent(bool keeps) { keepsContent_ = keeps; }
    bool doesFramebufferKeepContent() const { return keepsContent_; }
    // The next frame is drawn in full (the window was exposed, the context
    // made again, the pixels touched by someone else).
    void invalidate() {
        previousValid_ = false;
        history_.clear();
    }
    // Whether something was drawn since the host last presented: an unchanged
    // frame leaves nothing new to show.
    bool needsPresent() const { return needsPresent_; }
    // The host swapped the buffers; `nextBufferAge` is the age of the buffer
    // drawn into next as the driver reports it (1: it holds the frame just
    // presented, n: the one n - 1 swaps before that, 0: nothing known), or
    // none when the driver does not report ages (then the window keeps its
    // pixels or not, setFramebufferKeepsContent). Frames are drawn in part
    // only into a buffer of known age, again wherever the frames it missed
    // changed; a read of a buffer that does not hold the last frame draws it
    // again first.
    void markPresented(std::optional<int> nextBufferAge = std::nullopt);

    void beginFrame(Size designSize, Color4F clearColor) override;
    void endFrame() override;
    void drawTriangles(const TriangleBatch& batch) override;
    void beginClipShape(bool inverted, float alphaThreshold) override;
    void beginClippedContent() override;
    void endClip() override;
    // The target must be a GlTexture made by createRenderTarget. Its area is
    // its size in points (pixels over the content scale factor).
    bool beginRenderTarget(Texture& target, Color4F clearColor) override;
    void endRenderTarget() override;

    // Draws what is pending and reads the bound framebuffer (the window, or
    // the render target being drawn), rows top-down.
    Image readPixels();
    // Draws what is pending and reads a render target's pixels, rows top-down.
    Image readRenderTarget(GlTexture& target);

    // Waits until the GL work queued so far is done (frame timing).
    void finish();
    // Frames never queue up in the driver: before a frame's drawing is sent,
    // the GL work of the frame drawn before it is waited for ("gpu_wait" in
    // the frame probe). The drawing of one frame so overlaps the making of
    // the next instead of being waited for at its own end, and unpaced
    // frames cannot grow a software driver's queue without bound.

    // Watches one point of the window (design points, y up): each frame's
    // statistics then tell whether its draws covering the point differ from
    // the frame before, the first sign on screen of an answer to a touch
    // there. None stops watching.
    void watchPoint(std::optional<Vec2> point) { watched_ = point; }

    // After the GL context was lost and made again: rebuilds the renderer's
    // objects and every cached program, then raises kRendererRecreatedEvent.
    void handleContextRecreated();

    struct FrameStats {
        int drawCalls = 0;
        int textureSwitches = 0;
        int vertices = 0;
        // Clips drawn through the scissor and through the stencil.
        int scissorClips = 0;
        int stencilClips = 0;
        // Nothing changed since the frame before: nothing was drawn.
        bool skipped = false;
        // Drawn again only inside boxes round what changed (this many, within
        // this box of framebuffer pixels, x and y from the lower-left); empty
        // when the whole frame was drawn.
        Rect redrawn;
        int redrawnBoxes = 0;
        // Leading draws copied from the picture of the frame's still start.
        int cachedDraws = 0;
        // Why a frame that changed was drawn whole (None when in part or skipped).
        WholeRedraw whole = WholeRedraw::None;
        // Something new was drawn at the watched point.
        bool watchedPointChanged = false;
    };
    FrameStats getLastFrameStats() const { return lastStats_; }

private:
    using Item = FrameItem;
    using Recording = FrameRecording;

    // Integer pixel box, x and y from the lower-left.
    struct PixelBox {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct ClipLevel {
        bool scissor;  // otherwise a stencil level
        bool inverted;
        PixelBox previousScissor;
        bool previousScissorOn;
    };
    struct Target {
        int framebuffer;
        int width, height;
        std::array<float, 16> projection;
        float pointsWide, pointsHigh;
        std::vector<ClipLevel> clips;
        PixelBox scissor;
        bool scissorOn;
    };

    void createObjects();
    void destroyObjects();
    void drawChangedFrame();
    std::size_t preparePrefixCache(PrefixCachePolicy::Plan plan);
    void drawIntoPrefixCache(std::size_t count, PixelBox box);
    void drawPrefixCache();
    Rect damagePixels(const Rect& points) const;
    void execute();
    void drawPreviousAgain();
    void executeDraw(const Item& item);
    bool rectangleClip(std::size_t shapeItem, PixelBox& box) const;
    PixelBox toPixels(const Rect& points) const;
    void setScissor(const PixelBox& box, bool on);
    void flush();
    void applyStencil();
    void setProjection(float width, float height);
    void recorded();
    void startFrameDrawing(const Rect* damage);
    void executeBeginTarget(const Item& item);
    void executeEndTarget();
    void executeClipShape(std::size_t index);
    void executeClipContent();
    void executeEndClip();

    int framebufferWidth_ = 1;
    int framebufferHeight_ = 1;
    std::array<float, 16> projection_{};
    float pointsWide_ = 1, pointsHigh_ = 1;
    int viewportWidth_ = 1, viewportHeight_ = 1;

    RefPtr<GlProgram> textured_;
    RefPtr<GlProgram> alphaTest_;
    RefPtr<GlProgram> solid_;
    RefPtr<GlProgram> pixels_;
    RefPtr<GlTexture> white_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    bool ready_ = false;

    // The frame being recorded and the one drawn before it.
    Recording current_;
    Recording previous_;
    bool inFrame_ = false;
    bool previousValid_ = false;
    bool keepsContent_ = false;
    bool needsPresent_ = false;
    // A frame's drawing went to GL and has not been waited for.
    bool drawingInFlight_ = false;
    // The age of the buffer drawn into next (see markPresented).
    int bufferAge_ = 0;
    DamageHistory history_;
    // What the frame being drawn changed from the one before.
    std::vector<Rect> changes_;
    // Items of the current recording already sent to GL.
    std::size_t executed_ = 0;
    // Calls go to GL as they come: outside a frame, or after a read in mid-frame.
    bool direct_ = true;

    // Pending GL batch.
    const Texture* texture_ = nullptr;
    const ProgramState* program_ = nullptr;
    // The batch draws its texture's pixels as they are (white vertices).
    bool pixelsOnly_ = false;
    BlendFunc blend_ = BlendFunc::kPremultiplied;
    bool blendOn_ = true;
    unsigned boundTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;

    std::vector<ClipLevel> clips_;
    bool drawingClipShape_ = false;
    // Inside a rectangle clip's shape: its draws are not drawn at all.
    bool skippingClipShape_ = false;
    float alphaThreshold_ = 1;
    std::vector<Target> targets_;
    PixelBox scissor_;
    bool scissorOn_ = false;
    // The frame's still start drawn into one picture (see PrefixCachePolicy).
    RefPtr<GlTexture> prefixCache_;
    PrefixCachePolicy prefixPolicy_;
    // Leading items of the frame being drawn that the picture stands for.
    std::size_t cacheUse_ = 0;
    // Boxes round what changed (design points), one pass each.
    std::vector<Rect> damage_;
    std::optional<Vec2> watched_;
    // The damaged box every scissor of the pass stays inside.
    PixelBox frameScissor_;
    bool frameScissorOn_ = false;

    FrameStats stats_;
    FrameStats lastStats_;
};

}  // namespace platform
