/*
 * Makes GL textures from images or as render targets, replaces their pixels and deletes their GL
 * objects. Both factories store each GL name in the new object as soon as it exists, so a failed
 * return drops the reference and the destructor deletes what was made so far. Uploads, filter
 * changes and new render targets take their stamps from one counter shared by all textures.
 * Creation, upload and filter changes leave GL_TEXTURE_2D bound to the texture concerned, so code
 * that remembers the bound texture must allow for that.
 */
#include "platform/gl/GlTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"

namespace platform {

namespace {

const FrameProbe::Phase kTextureUploadPhase = FrameProbe::phase("texture_upload");

bool hasContext() {
    // glGetString answers null without a current context.
    return glGetString(GL_VERSION) != nullptr;
}

// The first stamp is 1, so the 0 a texture starts with is never handed out. The counter is not
// atomic, so calls must not run concurrently.
std::uint64_t nextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

// Alpha is the fourth byte of each pixel: two pixels are checked at bytes 3 and 7, and a single
// 254 gives false.
bool allOpaque(const Image& image) {
    const std::uint8_t* p = image.data();
    const std::size_t count = static_cast<std::size_t>(image.getWidth()) * image.getHeight();
    for (std::size_t i = 0; i < count; ++i) {
        if (p[i * 4 + 3] != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

RefPtr<GlTexture> GlTexture::create(const Image& image) {
    if (image.isEmpty()) {
        log::error("GlTexture: empty image");
        return nullptr;
    }
    if (!hasContext()) {
        log::error("GlTexture: no GL context");
        return nullptr;
    }
    RefPtr<GlTexture> texture(new GlTexture());
    glGenTextures(1, &texture->id_);
    if (!texture->update(image)) {
        return nullptr;
    }
    return texture;
}

RefPtr<GlTexture> GlTexture::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || !hasContext()) {
        log::error("GlTexture: cannot make a %d x %d render target", width, height);
        return nullptr;
    }
    RefPtr<GlTexture> texture(new GlTexture());
    texture->width_ = width;
    texture->height_ = height;
    texture->markContentChanged();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture->id_);
    glBindTexture(GL_TEXTURE_2D, texture->id_);
    // Null data only reserves storage; the pixels are undefined until cleared or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &texture->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->id_, 0);
    glGenRenderbuffers(1, &texture->stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, texture->stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    // One packed buffer is attached twice, since core ES 2 has no combined depth-stencil
    // attachment point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              texture->stencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              texture->stencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The caller's framebuffer is bound again before the status is acted on, so a failure leaves
    // it in place too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::error("GlTexture: render target incomplete (0x%x)", status);
        return nullptr;
    }
    return texture;
}

GlTexture::~GlTexture() {
    if (!hasContext()) {
        return;
    }
    if (stencil_ != 0) {
        glDeleteRenderbuffers(1, &stencil_);
    }
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (id_ != 0) {
        glDeleteTextures(1, &id_);
    }
}

void GlTexture::markContentChanged() {
    stamp_ = nextStamp();
}

void GlTexture::setAntiAlias(bool linear) {
    // The pixels stay the same but draw differently, so a new stamp keeps the next frame from
    // counting as unchanged.
    markContentChanged();
    glBindTexture(GL_TEXTURE_2D, id_);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

bool GlTexture::update(const Image& image) {
    if (image.isEmpty() || id_ == 0) {
        return false;
    }
    FrameProbe::Scope timed(kTextureUploadPhase);
    // Only straight-alpha images are copied; the copy must live until glTexImage2D has read it.
    const Image* pixels = &image;
    Image premultiplied;
    if (!image.isPremultiplied()) {
        premultiplied = image;
        premultiplied.premultiply();
        pixels = &premultiplied;
    }
    width_ = image.getWidth();
    height_ = image.getHeight();
    opaque_ = allOpaque(*pixels);
    markContentChanged();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels->data());
    // Each upload returns to linear filtering, so setAntiAlias(false) must be repeated after an
    // update.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

}  // namespace platform
