#include "platform/gl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/gl/GlProgramState.h"
#include "platform/gl/ProgramCache.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {

constexpr const char* kVertexSource = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_fragmentColor;
}
)";

constexpr const char* kAlphaTestFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

constexpr int kMaxClipLevels = 8;

GLenum toGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

}  // namespace

GlRenderer::~GlRenderer() {
    destroyObjects();
}

bool GlRenderer::init() {
    textured_ = GlProgram::create(kVertexSource, kTexturedFragment);
    alphaTest_ = GlProgram::create(kVertexSource, kAlphaTestFragment);
    if (!textured_ || !alphaTest_) {
        log::error("GlRenderer: built-in programs do not build");
        return false;
    }
    ProgramCache::getInstance()->addProgram(ProgramCache::kTextured, textured_);
    ProgramCache::getInstance()->addProgram(ProgramCache::kAlphaTest, alphaTest_);
    createObjects();
    ready_ = true;
    return true;
}

void GlRenderer::createObjects() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    Image white(1, 1);
    white.set(0, 0, {255, 255, 255, 255});
    white_ = GlTexture::create(white);
}

void GlRenderer::destroyObjects() {
    if (glGetString(GL_VERSION) == nullptr)
        return;
    if (vertexBuffer_ != 0)
        glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0)
        glDeleteBuffers(1, &indexBuffer_);
    vertexBuffer_ = indexBuffer_ = 0;
    white_ = nullptr;
}

void GlRenderer::handleContextRecreated() {
    vertexBuffer_ = indexBuffer_ = 0;
    white_ = nullptr;
    ProgramCache::getInstance()->rebuildAll();
    createObjects();
    if (Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher().dispatchCustomEvent(kRendererRecreatedEvent);
    }
}

void GlRenderer::setFramebufferSize(int width, int height) {
    framebufferWidth_ = width > 0 ? width : 1;
    framebufferHeight_ = height > 0 ? height : 1;
}

void GlRenderer::setProjection(float width, float height) {
    projection_ = {2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
}

void GlRenderer::beginFrame(Size designSize, Color4F clearColor) {
    stats_ = {};
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    targets_.clear();
    drawingClipShape_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, framebufferWidth_, framebufferHeight_);
    setProjection(designSize.width > 0 ? designSize.width : 1,
                  designSize.height > 0 ? designSize.height : 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::endFrame() {
    flush();
    while (!targets_.empty())
        endRenderTarget();
    lastStats_ = stats_;
}

void GlRenderer::drawTriangles(const TriangleBatch& batch) {
    if (!ready_ || batch.vertices.empty() || batch.indices.empty())
        return;
    const ProgramState* program = drawingClipShape_ ? nullptr : batch.program;
    if (batch.texture != texture_ || program != program_ || !(batch.blend == blend_) ||
        vertices_.size() + batch.vertices.size() > 0xFFFF) {
        flush();
        texture_ = batch.texture;
        program_ = program;
        blend_ = batch.blend;
    }
    if (batch.vertices.size() > 0xFFFF) {
        log::error("GlRenderer: a batch of %zu vertices is too big", batch.vertices.size());
        return;
    }
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), batch.vertices.begin(), batch.vertices.end());
    for (const std::uint16_t i : batch.indices) {
        if (i < batch.vertices.size())
            indices_.push_back(static_cast<std::uint16_t>(base + i));
    }
}

void GlRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    GlProgram* program = textured_;
    if (drawingClipShape_) {
        if (alphaThreshold_ < 1) {
            program = alphaTest_;
            program->use();
            program->setUniform(program->getUniformLocation("u_alphaThreshold"), alphaThreshold_);
        } else {
            program->use();
        }
    } else if (const auto* state = dynamic_cast<const GlProgramState*>(program_)) {
        auto* mutableState = const_cast<GlProgramState*>(state);
        program = mutableState->getProgram();
        mutableState->apply();
    } else {
        program->use();
    }
    program->setUniformMatrix4(program->getUniformLocation("u_projection"), projection_.data());
    program->setUniform(program->getUniformLocation("u_texture"), 0);

    glActiveTexture(GL_TEXTURE0);
    const auto* texture = dynamic_cast<const GlTexture*>(texture_);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->getId() : (white_ ? white_->getId() : 0));
    glBlendFunc(toGl(blend_.src), toGl(blend_.dst));

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(GlProgram::kPositionSlot);
    glEnableVertexAttribArray(GlProgram::kColorSlot);
    glEnableVertexAttribArray(GlProgram::kTexCoordSlot);
    glVertexAttribPointer(GlProgram::kPositionSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(GlProgram::kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(GlProgram::kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

void GlRenderer::beginClipShape(bool inverted, float alphaThreshold) {
    flush();
    clips_.push_back(inverted);
    const int level = static_cast<int>(clips_.size());
    if (level > kMaxClipLevels) {
        log::error("GlRenderer: clipping nested deeper than %d levels is not clipped",
                   kMaxClipLevels);
    }
    drawingClipShape_ = true;
    alphaThreshold_ = alphaThreshold;
    applyStencil();
}

void GlRenderer::beginClippedContent() {
    flush();
    drawingClipShape_ = false;
    applyStencil();
}

void GlRenderer::endClip() {
    flush();
    if (!clips_.empty())
        clips_.pop_back();
    drawingClipShape_ = false;
    applyStencil();
}

void GlRenderer::applyStencil() {
    const int levels = std::min(static_cast<int>(clips_.size()), kMaxClipLevels);
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    if (drawingClipShape_ && static_cast<int>(clips_.size()) <= kMaxClipLevels) {
        // Mark this level's bit wherever the shape draws: clear it first,
        // then let every fragment of the shape fail and replace the bit.
        const GLuint bit = 1u << (levels - 1);
        glStencilMask(bit);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    // Content (or the shape of a level too deep): pass where every level's
    // bit says inside (outside for inverted levels).
    const int contentLevels = drawingClipShape_ ? levels - 1 : levels;
    if (contentLevels == 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    GLuint ref = 0;
    for (int i = 0; i < contentLevels; ++i) {
        if (!clips_[static_cast<std::size_t>(i)])
            ref |= 1u << i;
    }
    const GLuint mask = (1u << contentLevels) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

bool GlRenderer::beginRenderTarget(Texture& target, Color4F clearColor) {
    auto* texture = dynamic_cast<GlTexture*>(&target);
    if (texture == nullptr || texture->getFramebuffer() == 0) {
        log::error("GlRenderer: not a render target");
        return false;
    }
    flush();
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLint viewport[4] = {0, 0, framebufferWidth_, framebufferHeight_};
    glGetIntegerv(GL_VIEWPORT, viewport);
    targets_.push_back({framebuffer, viewport[2], viewport[3], projection_, clips_});
    clips_.clear();
    drawingClipShape_ = false;
    applyStencil();

    const float scale =
        Director::hasInstance() ? Director::getInstance()->getContentScaleFactor() : 1.0f;
    glBindFramebuffer(GL_FRAMEBUFFER, texture->getFramebuffer());
    glViewport(0, 0, texture->getPixelsWide(), texture->getPixelsHigh());
    setProjection(texture->getPixelsWide() / scale, texture->getPixelsHigh() / scale);
    glStencilMask(0xFF);
    glClearColor(clearColor.r * clearColor.a, clearColor.g * clearColor.a,
                 clearColor.b * clearColor.a, clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void GlRenderer::endRenderTarget() {
    if (targets_.empty())
        return;
    flush();
    const Target previous = targets_.back();
    targets_.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous.framebuffer));
    glViewport(0, 0, previous.width, previous.height);
    projection_ = previous.projection;
    clips_ = previous.clips;
    drawingClipShape_ = false;
    applyStencil();
}

Image GlRenderer::readPixels() {
    flush();
    GLint viewport[4] = {0, 0, framebufferWidth_, framebufferHeight_};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Image image(viewport[2], viewport[3]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    image.flipVertically();
    image.setPremultiplied(true);
    return image;
}

}  // namespace platform

namespace platform {

void GlRenderer::finish() {
    glFinish();
}

Image GlRenderer::readRenderTarget(GlTexture& target) {
    flush();
    if (target.getFramebuffer() == 0)
        return {};
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target.getFramebuffer());
    Image image(target.getPixelsWide(), target.getPixelsHigh());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    image.flipVertically();
    image.setPremultiplied(true);
    return image;
}

}  // namespace platform
