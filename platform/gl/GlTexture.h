#pragma once

#include <cstdint>

#include "platform/image/Image.h"
#include "platform/render/Texture.h"

namespace platform {

// A GL texture holding premultiplied RGBA. Texture rows run top-down as in the
// image, so texture coordinate v = 0 is the picture's top row; a render
// target is filled bottom-up by GL and reports isFlippedY().
class GlTexture : public Texture {
public:
    // Uploads a copy of the image, premultiplied. Null (logged) without a GL
    // context or for an empty image.
    static RefPtr<GlTexture> create(const Image& image);
    // An empty texture that the renderer can draw into (a framebuffer with a
    // stencil buffer), width x height pixels.
    static RefPtr<GlTexture> createRenderTarget(int width, int height);
    ~GlTexture() override;

    int getPixelsWide() const override { return width_; }
    int getPixelsHigh() const override { return height_; }
    bool hasPremultipliedAlpha() const override { return true; }
    bool isFlippedY() const { return framebuffer_ != 0; }

    // Linear filtering (default) or nearest.
    void setAntiAlias(bool linear);
    // Replaces the pixels; the size may change.
    bool update(const Image& image);

    unsigned getId() const { return id_; }
    // The framebuffer of a render target, 0 otherwise.
    unsigned getFramebuffer() const { return framebuffer_; }

    // Every alpha is 255 (a render target never claims it): the renderer may
    // draw such a picture without blending.
    bool isOpaque() const { return opaque_; }
    // Unique among all textures and changed by every upload or drawing into
    // it, so an unchanged stamp means unchanged pixels.
    std::uint64_t getContentStamp() const { return stamp_; }
    void markContentChanged();

private:
    GlTexture() = default;

    unsigned id_ = 0;
    unsigned framebuffer_ = 0;
    unsigned stencil_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
    std::uint64_t stamp_ = 0;
};

}  // namespace platform
