#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTexture.h"
#include "platform/image/Image.h"
#include "platform/render/Renderer.h"

namespace platform {

// The OpenGL ES 2 renderer behind the scene graph.
//
// Alpha: everything is premultiplied. Textures are uploaded premultiplied,
// nodes emit premultiplied vertex colours (colour times opacity, and the rgb
// times the alpha), so the normal blend is (One, OneMinusSrcAlpha) and the
// additive one (One, One) (see BlendMode in platform/sprites/Sprite.h).
//
// Batching: consecutive draws with the same texture, program state and blend
// function become one draw call. A program state's uniform callbacks run each
// time a batch drawn with it is flushed.
//
// The projection maps design points (origin lower-left) over the whole
// framebuffer; the host keeps the framebuffer size current.
//
// Clipping uses the stencil buffer, one bit per nesting level (up to 8).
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

    // After the GL context was lost and made again: rebuilds the renderer's
    // objects and every cached program, then raises kRendererRecreatedEvent.
    void handleContextRecreated();

    struct FrameStats {
        int drawCalls = 0;
        int vertices = 0;
    };
    FrameStats getLastFrameStats() const { return lastStats_; }

private:
    struct Target {
        int framebuffer;
        int width, height;
        std::array<float, 16> projection;
        std::vector<bool> clips;
    };

    void createObjects();
    void destroyObjects();
    void flush();
    void applyStencil();
    void setProjection(float width, float height);

    int framebufferWidth_ = 1;
    int framebufferHeight_ = 1;
    std::array<float, 16> projection_{};

    RefPtr<GlProgram> textured_;
    RefPtr<GlProgram> alphaTest_;
    RefPtr<GlTexture> white_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    bool ready_ = false;

    // Pending batch.
    const Texture* texture_ = nullptr;
    const ProgramState* program_ = nullptr;
    BlendFunc blend_ = BlendFunc::kPremultiplied;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;

    // Clip levels of the current target (true: inverted); while drawing a
    // clip shape, draws only mark the stencil.
    std::vector<bool> clips_;
    bool drawingClipShape_ = false;
    float alphaThreshold_ = 1;
    std::vector<Target> targets_;

    FrameStats stats_;
    FrameStats lastStats_;
};

}  // namespace platform
