/*
 * Records draws, clips and render targets as items and draws them with OpenGL ES 2 when the frame
 * ends, so that an unchanged frame is skipped and a changed one can be redrawn in boxes.
 * beginFrame() starts the recording, endFrame() compares it with the previous frame, and execute()
 * walks the items, joining neighbouring draws until flush() sends them. Reading pixels in
 * mid-frame switches to direct mode, where an item is executed as soon as it is recorded. init()
 * must succeed before triangles are accepted, and drawing needs a current GL context.
 */
#include "platform/gl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/gl/GlProgramState.h"
#include "platform/gl/ProgramCache.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {

const FrameProbe::Phase kGpuWaitPhase = FrameProbe::phase("gpu_wait");

// The vertices supply two floats for a_position; GL fills in z as 0 and w as 1, which the matrix
// needs for its translation.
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

// For textured draws flagged white and for the cached picture: multiplying by white changes
// nothing, so the colour is not passed on at all.
constexpr const char* kPixelsVertexSource = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kPixelsFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

constexpr const char* kSolidFragment = R"(
precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// A discarded fragment never reaches the stencil, so it leaves no mark. The comparison includes
// equality: with a threshold of 0 a fully transparent texel is dropped and an alpha of 1/255
// stays.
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

// Each stencil clip level takes one bit, so eight levels fill the eight bits that the 0xFF stencil
// masks cover.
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

// When one program fails, ready_ is not set and drawTriangles() drops its batches. The programs
// are registered in the cache because handleContextRecreated() rebuilds them only through
// ProgramCache::rebuildAll().
bool GlRenderer::init() {
    textured_ = GlProgram::create(kVertexSource, kTexturedFragment);
    alphaTest_ = GlProgram::create(kVertexSource, kAlphaTestFragment);
    solid_ = GlProgram::create(kVertexSource, kSolidFragment);
    pixels_ = GlProgram::create(kPixelsVertexSource, kPixelsFragment);
    if (!textured_ || !alphaTest_ || !solid_ || !pixels_) {
        log::error("GlRenderer: built-in programs do not build");
        return false;
    }
    ProgramCache::getInstance()->addProgram(ProgramCache::kTextured, textured_);
    ProgramCache::getInstance()->addProgram(ProgramCache::kAlphaTest, alphaTest_);
    ProgramCache::getInstance()->addProgram(ProgramCache::kSolidColor, solid_);
    ProgramCache::getInstance()->addProgram(ProgramCache::kTexturePixels, pixels_);
    createObjects();
    ready_ = true;
    return true;
}

// Also runs after the context was recreated, so it forgets what the old one held: the bound
// texture, the previous frame's picture and the cached start. With previousValid_ false the next
// frame is neither skipped nor drawn in part.
void GlRenderer::createObjects() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    Image white(1, 1);
    white.set(0, 0, {255, 255, 255, 255});
    white_ = GlTexture::create(white);
    boundTexture_ = 0;
    previousValid_ = false;
    prefixCache_ = nullptr;
    prefixPolicy_.drop();
}

void GlRenderer::destroyObjects() {
    current_.clear();
    previous_.clear();
    prefixCache_ = nullptr;
    // Without a current context glGetString returns null, and there is nothing the delete calls
    // could act on.
    if (glGetString(GL_VERSION) == nullptr) {
        return;
    }
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_ != 0) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    vertexBuffer_ = indexBuffer_ = 0;
    white_ = nullptr;
}

// The old buffer names went with the old context, so they are zeroed and not deleted; in the new
// context the same numbers could belong to other objects. The event comes last, when programs,
// buffers and the white texture exist again for its listeners.
void GlRenderer::handleContextRecreated() {
    vertexBuffer_ = indexBuffer_ = 0;
    white_ = nullptr;
    ProgramCache::getInstance()->rebuildAll();
    createObjects();
    if (Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher().dispatchCustomEvent(kRendererRecreatedEvent);
    }
}

// Held at 1 or more, so a window reported as 0 by 0 still gives sizes that can be divided and used
// for a render target.
void GlRenderer::setFramebufferSize(int width, int height) {
    framebufferWidth_ = width > 0 ? width : 1;
    framebufferHeight_ = height > 0 ? height : 1;
}

// Column-major, with the origin at the bottom left: for a width of 960, x = 0 lands on -1, 480 on
// 0 and 960 on 1. The size in points is kept for toPixels(), and both values must be non-zero.
void GlRenderer::setProjection(float width, float height) {
    pointsWide_ = width;
    pointsHigh_ = height;
    projection_ = {2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
}

// Recording

void GlRenderer::beginFrame(Size designSize, Color4F clearColor) {
    // A frame still open is finished first, so it becomes the previous frame that the new one is
    // compared with.
    if (inFrame_) {
        endFrame();
    }
    // Draws left pending outside a frame belong to no frame.
    vertices_.clear();
    indices_.clear();
    stats_ = {};
    current_.start(designSize, clearColor, framebufferWidth_, framebufferHeight_);
    executed_ = 0;
    inFrame_ = true;
    direct_ = false;
}

// Ends in one of three ways: a frame already being drawn directly is completed, one equal to the
// previous frame is skipped, and any other goes to drawChangedFrame(). A skipped frame leaves
// needsPresent_ and bufferAge_ as they were, since the window's buffer was not touched.
void GlRenderer::endFrame() {
    if (!inFrame_) {
        flush();
        return;
    }
    inFrame_ = false;
    if (direct_) {
        // A read in mid-frame drew everything so far in full, past the cache.
        prefixPolicy_.drop();
        stats_.whole = WholeRedraw::NoFrameBefore;
        history_.clear();
        execute();
        flush();
        // Targets begun but not ended are closed here, so that the framebuffer bound before them
        // is current again.
        while (!targets_.empty()) {
            executeEndTarget();
        }
    } else if (previousValid_ && sameFrames(previous_, current_)) {
        stats_.skipped = true;
        // Nothing to show: the time for a band of the still start's picture.
        const PrefixCachePolicy::Plan band = prefixPolicy_.idle(current_);
        if (band.build > 0) {
            preparePrefixCache(band);
            glFlush();
            drawingInFlight_ = true;
        }
    } else {
        drawChangedFrame();
    }
    if (!stats_.skipped) {
        needsPresent_ = true;
        // Drawn again before a swap, the same buffer holds this frame.
        bufferAge_ = 1;
    }
    // Outside a frame, items are executed as they are recorded, until the next beginFrame().
    direct_ = true;
    // Has to come before the swap, while previous_ still is the frame before this one.
    if (watched_) {
        stats_.watchedPointChanged =
            !stats_.skipped && (!previousValid_ || drawsChangedAt(previous_, current_, *watched_));
    }
    // The frame drawn last keeps what it points at, should it be drawn again.
    std::swap(current_, previous_);
    current_.clear();
    executed_ = 0;
    previousValid_ = true;
    lastStats_ = stats_;
}

void GlRenderer::drawChangedFrame() {
    // Work started by an earlier glFlush() is waited for here, before new work is queued, and the
    // wait is timed under its own phase.
    if (drawingInFlight_) {
        FrameProbe::Scope timed(kGpuWaitPhase);
        glFinish();
    }
    const bool comparable = previousValid_ && comparableFrames(previous_, current_);
    // Done before the window is drawn, since it binds the picture's framebuffer and sets its own
    // state; startFrameDrawing() sets all of that again. cacheUse_ is the number of leading items
    // the picture replaces.
    cacheUse_ = preparePrefixCache(prefixPolicy_.plan(previous_, current_, comparable));
    stats_.cachedDraws = static_cast<int>(cacheUse_);
    // Only comparable frames go through findDamage(), which fills changes_ with boxes. Without a
    // valid previous frame, or with a different set-up or render targets that rule a comparison
    // out, the whole window is drawn.
    WholeRedraw change =
        !previousValid_ ? WholeRedraw::NoFrameBefore
        : !comparable   ? (current_.hasTargets || previous_.hasTargets ? WholeRedraw::RenderTarget
                                                                       : WholeRedraw::NewSetup)
                        : findDamage(previous_, current_, changes_);
    // The frames are known to differ, so finding neither a reason nor a box means the difference
    // could not be placed; the whole window is drawn then.
    if (change == WholeRedraw::None && changes_.empty()) {
        change = WholeRedraw::NoFrameBefore;
    }
    stats_.whole = history_.nextFrame(change, changes_, bufferAge_, current_.designSize, damage_);
    const bool inPart = stats_.whole == WholeRedraw::None;
    if (!inPart) {
        damage_.clear();
    }
    // Each box is one pass over the frame, its draws outside the box left out.
    for (std::size_t pass = 0; pass < std::max<std::size_t>(1, damage_.size()); ++pass) {
        startFrameDrawing(inPart ? &damage_[pass] : nullptr);
        executed_ = 0;
        execute();
        flush();
        while (!targets_.empty()) {
            executeEndTarget();
        }
    }
    cacheUse_ = 0;
    // GL work after the frame (uploads, reads, a probe) meets no box.
    setScissor({}, false);
    frameScissorOn_ = false;
    // Started now, the driver draws while the next frame is made.
    glFlush();
    drawingInFlight_ = true;
    if (inPart) {
        // For the stats alone: the union can be much larger than what was redrawn. Boxes from 0 to
        // 10 and from 90 to 100 report 0 to 100.
        Rect all = damagePixels(damage_[0]);
        for (const Rect& box : damage_) {
            all = all.unionWithRect(damagePixels(box));
        }
        stats_.redrawn = all;
        stats_.redrawnBoxes = static_cast<int>(damage_.size());
    }
}

Rect GlRenderer::damagePixels(const Rect& points) const {
    return toDamagePixels(points, current_.designSize, framebufferWidth_, framebufferHeight_);
}

// The age tells how many frames back the buffer to be drawn next was filled: 1 is the frame just
// shown and 0 means its content is unknown. Without a reported age, keepsContent_ decides between
// the two.
void GlRenderer::markPresented(std::optional<int> nextBufferAge) {
    needsPresent_ = false;
    bufferAge_ = std::max(0, nextBufferAge.value_or(keepsContent_ ? 1 : 0));
}

// execute() reads current_, so the previous frame is swapped in for the replay and swapped back
// afterwards. Setting inFrame_ and direct_ with executed_ at 0 makes execute() begin with a
// startFrameDrawing() of the whole window.
void GlRenderer::drawPreviousAgain() {
    std::swap(current_, previous_);
    executed_ = 0;
    inFrame_ = true;
    direct_ = true;
    execute();
    flush();
    while (!targets_.empty()) {
        executeEndTarget();
    }
    inFrame_ = false;
    std::swap(current_, previous_);
    current_.clear();
    executed_ = 0;
    needsPresent_ = true;
    bufferAge_ = 1;
}

// Called after an item is added: in direct mode it runs at once, otherwise it waits for
// endFrame().
void GlRenderer::recorded() {
    if (direct_) {
        execute();
    }
}

void GlRenderer::drawTriangles(const TriangleBatch& batch) {
    if (!ready_) {
        return;
    }
    // Indices are 16 bits wide. The same limit in executeDraw() flushes before a batch that would
    // not fit, so a batch accepted here fits at least into empty buffers.
    if (batch.vertices.size() > 0xFFFF) {
        log::error("GlRenderer: a batch of %zu vertices is too big", batch.vertices.size());
        return;
    }
    const auto* texture = dynamic_cast<const GlTexture*>(batch.texture);
    const auto* state = dynamic_cast<const GlProgramState*>(batch.program);
    // Carries what the batch's pointers do not show: whether the texture's pixels or the program's
    // values changed behind the same pointer. A state with callbacks counts as changing, because
    // equal stamps say nothing about what a callback uploads.
    DrawFacts facts;
    facts.textureStamp = texture != nullptr ? texture->getContentStamp() : 0;
    facts.programStamp = state != nullptr ? state->getStamp() : 0;
    facts.changing = state != nullptr && state->hasCallbacks();
    facts.opaqueTexture = texture != nullptr && texture->isOpaque();
    if (current_.addDraw(batch, facts)) {
        recorded();
    }
}

// A clip is recorded as the shape item, the shape's draws, a content item, the content's draws and
// an end item. rectangleClip() looks ahead in this order.
void GlRenderer::beginClipShape(bool inverted, float alphaThreshold) {
    current_.addClipShape(inverted, alphaThreshold);
    recorded();
}

void GlRenderer::beginClippedContent() {
    current_.addClipContent();
    recorded();
}

void GlRenderer::endClip() {
    current_.addEndClip();
    recorded();
}

bool GlRenderer::beginRenderTarget(Texture& target, Color4F clearColor) {
    auto* texture = dynamic_cast<GlTexture*>(&target);
    if (texture == nullptr || texture->getFramebuffer() == 0) {
        log::error("GlRenderer: not a render target");
        return false;
    }
    // Its pixels change now, so whatever draws it later differs from before.
    texture->markContentChanged();
    // The stamp is read after the mark above, so the item carries the new one. When false is
    // returned nothing was recorded, and no endRenderTarget() belongs to the call.
    current_.addBeginTarget(*texture, texture->getContentStamp(), clearColor);
    recorded();
    return true;
}

void GlRenderer::endRenderTarget() {
    current_.addEndTarget();
    recorded();
    if (!inFrame_ && targets_.empty()) {
        // Drawn by hand outside a frame: nothing of it is needed again.
        flush();
        current_.clear();
        executed_ = 0;
    }
}

// The still start of a frame drawn once into a picture of the window's size
// (what to draw and when: PrefixCachePolicy); the items the picture stands for.
std::size_t GlRenderer::preparePrefixCache(PrefixCachePolicy::Plan plan) {
    // Mending redraws only the boxes that changed within the picture. If the picture is gone, the
    // policy has to forget it, and returning 0 makes execute() draw every item itself.
    if (plan.mend) {
        if (!prefixCache_) {
            prefixPolicy_.drop();
            return 0;
        }
        for (const Rect& box : prefixPolicy_.getMendBoxes()) {
            const Rect pixels = damagePixels(box);
            drawIntoPrefixCache(
                plan.use,
                {static_cast<int>(pixels.origin.x), static_cast<int>(pixels.origin.y),
                 static_cast<int>(pixels.size.width), static_cast<int>(pixels.size.height)});
        }
        return plan.use;
    }
    if (plan.build == 0) {
        return plan.use;
    }
    // A missing picture or one of another size can only be started at band 0. At a later band the
    // earlier rows would be absent from a new picture, so the attempt is dropped.
    if (!prefixCache_ || prefixCache_->getPixelsWide() != framebufferWidth_ ||
        prefixCache_->getPixelsHigh() != framebufferHeight_) {
        prefixCache_ = plan.band == 0
                           ? GlTexture::createRenderTarget(framebufferWidth_, framebufferHeight_)
                           : nullptr;
        if (!prefixCache_) {
            prefixPolicy_.drop();
            return 0;
        }
        // Copied pixel for pixel.
        prefixCache_->setAntiAlias(false);
    }
    // One band of rows a frame; the first draw hides all, so nothing is cleared.
    const int y0 = framebufferHeight_ * plan.band / PrefixCachePolicy::kBands;
    // Computed just like the next band's start, so bands meet without a gap or overlap however the
    // division rounds: 1000 rows in 3 bands would split at 0, 333, 666 and 1000.
    const int y1 = framebufferHeight_ * (plan.band + 1) / PrefixCachePolicy::kBands;
    drawIntoPrefixCache(plan.build, {0, y0, framebufferWidth_, y1 - y0});
    return plan.use;
}

// Passes the first count items straight to executeDraw(), so they must all be draws, with no clip
// or target among them. The box serves as the frame's scissor, which also leaves out draws that do
// not touch it.
void GlRenderer::drawIntoPrefixCache(std::size_t count, PixelBox box) {
    glBindFramebuffer(GL_FRAMEBUFFER, prefixCache_->getFramebuffer());
    viewportWidth_ = framebufferWidth_;
    viewportHeight_ = framebufferHeight_;
    glViewport(0, 0, framebufferWidth_, framebufferHeight_);
    setProjection(current_.designSize.width, current_.designSize.height);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    blendOn_ = true;
    clips_.clear();
    drawingClipShape_ = skippingClipShape_ = false;
    texture_ = nullptr;
    program_ = nullptr;
    frameScissor_ = box;
    frameScissorOn_ = true;
    setScissor(frameScissor_, true);
    for (std::size_t i = 0; i < count; ++i) {
        executeDraw(current_.items[i]);
    }
    // The last batch must go out while the picture's framebuffer and scissor are still set.
    flush();
    setScissor({}, false);
    frameScissorOn_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    prefixCache_->markContentChanged();
}

// Leaves the picture as a pending batch of two triangles. The first flush() sends what was
// pending, since the vertices are overwritten, and the quad itself goes out with the next flush,
// usually when a draw with another texture follows.
void GlRenderer::drawPrefixCache() {
    flush();
    const float w = pointsWide_, h = pointsHigh_;
    const Color4B white(255, 255, 255, 255);
    // A render target's rows run bottom-up.
    vertices_ = {Vertex{{0, 0}, white, {0, 0}}, Vertex{{w, 0}, white, {1, 0}},
                 Vertex{{0, h}, white, {0, 1}}, Vertex{{w, h}, white, {1, 1}}};
    indices_ = {0, 1, 2, 2, 1, 3};
    texture_ = prefixCache_.get();
    program_ = nullptr;
    pixelsOnly_ = true;
    blend_ = BlendFunc::kPremultiplied;
    // The first draw it holds hid the window: every pixel is opaque.
    if (blendOn_) {
        glDisable(GL_BLEND);
        blendOn_ = false;
    }
}

// Drawing

void GlRenderer::startFrameDrawing(const Rect* damage) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    viewportWidth_ = framebufferWidth_;
    viewportHeight_ = framebufferHeight_;
    glViewport(0, 0, framebufferWidth_, framebufferHeight_);
    setProjection(current_.designSize.width, current_.designSize.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    blendOn_ = true;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    clips_.clear();
    targets_.clear();
    drawingClipShape_ = false;
    skippingClipShape_ = false;
    texture_ = nullptr;
    program_ = nullptr;
    frameScissorOn_ = damage != nullptr;
    if (damage != nullptr) {
        // Whole pixels round the box, one more for filtering at the edges.
        const Rect box = damagePixels(*damage);
        frameScissor_ = {static_cast<int>(box.origin.x), static_cast<int>(box.origin.y),
                         static_cast<int>(box.size.width), static_cast<int>(box.size.height)};
    }
    // Comes before the clear because glClear obeys the scissor: pixels outside the box keep the
    // picture they have.
    setScissor(frameScissor_, frameScissorOn_);
    // A first picture that hides the whole window makes the clear needless.
    if (!current_.startsWithCover()) {
        const Color4F c = current_.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

// Continues at executed_, so calling it after each recorded item runs just the new ones. At the
// start of a direct frame it first sets up the window.
void GlRenderer::execute() {
    if (inFrame_ && direct_ && executed_ == 0) {
        startFrameDrawing(nullptr);
    }
    // With a cacheUse_ of 40, the picture stands for items 0 to 39 and the loop goes on at item
    // 40.
    if (executed_ == 0 && cacheUse_ > 0) {
        drawPrefixCache();
        executed_ = cacheUse_;
    }
    while (executed_ < current_.items.size()) {
        const std::size_t index = executed_++;
        const Item& item = current_.items[index];
        switch (item.kind) {
            case Item::Kind::Draw:
                executeDraw(item);
                break;
            case Item::Kind::ClipShape:
                executeClipShape(index);
                break;
            case Item::Kind::ClipContent:
                executeClipContent();
                break;
            case Item::Kind::EndClip:
                executeEndClip();
                break;
            case Item::Kind::BeginTarget:
                executeBeginTarget(item);
                break;
            case Item::Kind::EndTarget:
                executeEndTarget();
                break;
        }
    }
}

void GlRenderer::executeDraw(const Item& item) {
    // The clip became a scissor box, so its shape needs no drawing.
    if (skippingClipShape_) {
        return;
    }
    // The box is in window pixels, so it says nothing about draws into a render target. One pixel
    // of slack is left: with a scissor from x = 100 and 50 wide, a draw starting at 151 is kept
    // and one starting at 152 is left out.
    if (frameScissorOn_ && targets_.empty()) {
        const PixelBox box = toPixels(item.bounds);
        if (box.x > frameScissor_.x + frameScissor_.width + 1 ||
            box.x + box.width < frameScissor_.x - 1 ||
            box.y > frameScissor_.y + frameScissor_.height + 1 ||
            box.y + box.height < frameScissor_.y - 1) {
            return;
        }
    }
    // A clip shape ignores the item's own program, because flush() picks one that suits marking
    // the stencil.
    const ProgramState* program = drawingClipShape_ ? nullptr : item.program;
    const bool blendOn = drawingClipShape_ || !item.opaque;
    const bool pixelsOnly = !drawingClipShape_ && item.white && item.texture != nullptr;
    // Neighbouring draws with equal state share one GL call. On a difference the pending batch is
    // flushed before the members and GL_BLEND change, since flush() draws with their current
    // values. With 60000 vertices pending, 6000 more would pass 65535 and also force a flush.
    if (item.texture != texture_ || program != program_ || !(item.blend == blend_) ||
        blendOn != blendOn_ || pixelsOnly != pixelsOnly_ ||
        vertices_.size() + item.vertexCount > 0xFFFF) {
        flush();
        texture_ = item.texture;
        program_ = program;
        pixelsOnly_ = pixelsOnly;
        blend_ = item.blend;
        if (blendOn != blendOn_) {
            blendOn ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blendOn_ = blendOn;
        }
    }
    // Indices count from the draw's own first vertex and are shifted to its place in the batch:
    // behind 8 pending vertices, 0, 1, 2 become 8, 9, 10.
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    const Vertex* v = current_.vertices.data() + item.firstVertex;
    vertices_.insert(vertices_.end(), v, v + item.vertexCount);
    const std::uint16_t* in = current_.indices.data() + item.firstIndex;
    for (std::uint32_t i = 0; i < item.indexCount; ++i) {
        indices_.push_back(static_cast<std::uint16_t>(base + in[i]));
    }
}

// Sends the pending batch with the state held in the members. Whoever changes the framebuffer,
// scissor, stencil, projection or clip flags must therefore flush first, or the batch is drawn
// under the new state.
void GlRenderer::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    GlProgram* program = texture_ == nullptr ? solid_ : textured_;
    if (drawingClipShape_) {
        // A threshold of 1 or more turns the alpha test off, and every fragment of the shape
        // leaves its mark.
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
        if (pixelsOnly_) {
            program = pixels_;
        }
        program->use();
    }
    // Set after apply(), so the renderer's values win over a state's uniforms of the same name.
    program->setUniformMatrix4(program->getUniformLocation("u_projection"), projection_.data());
    program->setUniform(program->getUniformLocation("u_texture"), 0);

    glActiveTexture(GL_TEXTURE0);
    const auto* texture = dynamic_cast<const GlTexture*>(texture_);
    const unsigned id = texture ? texture->getId() : (white_ ? white_->getId() : 0);
    // Only the statistics depend on this comparison. The bind below is done each time, so a
    // texture bound elsewhere in between is not drawn by mistake.
    if (id != boundTexture_) {
        ++stats_.textureSwitches;
        boundTexture_ = id;
    }
    glBindTexture(GL_TEXTURE_2D, id);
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
    // GL_TRUE scales the bytes to the range 0 to 1: 255 arrives as 1.0 and 128 as about 0.5.
    glVertexAttribPointer(GlProgram::kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(GlProgram::kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    // With an index buffer bound, the last argument is an offset into it, so null means from its
    // start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<int>(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

// Clipping

// A clip shape that is one rectangle and marks each pixel it covers: the
// same pixels as its stencil would, as a scissor box.
bool GlRenderer::rectangleClip(std::size_t shapeItem, PixelBox& box) const {
    const auto& items = current_.items;
    const Item& clip = items[shapeItem];
    // A scissor box cannot keep the outside of a shape. The two items after the shape item must
    // already be recorded; in direct mode they are not there yet, so clips then use the stencil.
    if (clip.inverted || shapeItem + 2 >= items.size()) {
        return false;
    }
    const Item& shape = items[shapeItem + 1];
    if (shape.kind != Item::Kind::Draw || items[shapeItem + 2].kind != Item::Kind::ClipContent) {
        return false;
    }
    Rect rect;
    if (!current_.axisRectangle(shape, rect)) {
        return false;
    }
    if (clip.alphaThreshold < 1) {
        // The alpha test keeps a fragment above the threshold: every one must pass.
        const auto* texture = dynamic_cast<const GlTexture*>(shape.texture);
        if (shape.texture != nullptr && (texture == nullptr || !texture->isOpaque())) {
            return false;
        }
        // With a threshold of 0.5, a vertex alpha of 128 gives 0.502 and passes, while 127 gives
        // 0.498 and sends the clip to the stencil.
        for (std::uint32_t i = 0; i < shape.vertexCount; ++i) {
            if (current_.vertices[shape.firstVertex + i].color.a / 255.0f <= clip.alphaThreshold) {
                return false;
            }
        }
    }
    box = toPixels(rect);
    return true;
}

// The pixels whose centres lie inside, as the rasteriser fills them.
GlRenderer::PixelBox GlRenderer::toPixels(const Rect& points) const {
    // Scales with the current viewport, so it also holds inside a render target. At one pixel per
    // point, a span from 10.5 to 20.4 gives the bounds 10 and 20, that is pixels 10 to 19. The
    // upper bound is exclusive, so touching rectangles share no pixel.
    const float sx = viewportWidth_ / pointsWide_, sy = viewportHeight_ / pointsHigh_;
    const int x0 = static_cast<int>(std::ceil(points.getMinX() * sx - 0.5f));
    const int x1 = static_cast<int>(std::ceil(points.getMaxX() * sx - 0.5f));
    const int y0 = static_cast<int>(std::ceil(points.getMinY() * sy - 0.5f));
    const int y1 = static_cast<int>(std::ceil(points.getMaxY() * sy - 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Keeps the box and the switch, because clips intersect with them, save them and restore them.
void GlRenderer::setScissor(const PixelBox& box, bool on) {
    scissor_ = box;
    scissorOn_ = on;
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

void GlRenderer::executeClipShape(std::size_t index) {
    flush();
    const Item& item = current_.items[index];
    PixelBox box;
    if (rectangleClip(index, box)) {
        clips_.push_back({true, false, scissor_, scissorOn_});
        // Nested boxes intersect: 0 to 100 with 60 to 150 leaves 60 to 100, a width of 40. Boxes
        // that do not meet are held at a size of 0, as glScissor rejects negative sizes.
        if (scissorOn_) {
            const int x0 = std::max(box.x, scissor_.x), y0 = std::max(box.y, scissor_.y);
            const int x1 = std::min(box.x + box.width, scissor_.x + scissor_.width);
            const int y1 = std::min(box.y + box.height, scissor_.y + scissor_.height);
            box = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        setScissor(box, true);
        skippingClipShape_ = true;
        ++stats_.scissorClips;
        return;
    }
    ++stats_.stencilClips;
    clips_.push_back({false, item.inverted, scissor_, scissorOn_});
    const auto stencilLevels =
        std::count_if(clips_.begin(), clips_.end(), [](const ClipLevel& c) { return !c.scissor; });
    // A level beyond the limit stays in clips_, so that its end item still removes the right
    // entry, but applyStencil() gives it no bit.
    if (stencilLevels > kMaxClipLevels) {
        log::error("GlRenderer: clipping nested deeper than %d levels is not clipped",
                   kMaxClipLevels);
    }
    drawingClipShape_ = true;
    alphaThreshold_ = item.alphaThreshold;
    applyStencil();
}

// The flush sends the shape's last triangles while the stencil is still set to mark; only then do
// the flags change.
void GlRenderer::executeClipContent() {
    flush();
    skippingClipShape_ = false;
    drawingClipShape_ = false;
    applyStencil();
}

void GlRenderer::executeEndClip() {
    flush();
    // An end without an open clip removes nothing.
    if (!clips_.empty()) {
        const ClipLevel level = clips_.back();
        clips_.pop_back();
        if (level.scissor) {
            setScissor(level.previousScissor, level.previousScissorOn);
        }
    }
    skippingClipShape_ = false;
    drawingClipShape_ = false;
    // Each level writes its own bit alone, so the outer levels' marks are still in the buffer and
    // just the test has to be set up again.
    applyStencil();
}

void GlRenderer::applyStencil() {
    // Only stencil levels take a bit; scissor levels clip without one.
    std::array<bool, kMaxClipLevels> inverted{};
    // levels counts the stencil levels that have a bit and all counts every one: nine nested
    // levels give 8 and 9.
    int levels = 0, all = 0;
    for (const ClipLevel& c : clips_) {
        if (c.scissor) {
            continue;
        }
        if (levels < kMaxClipLevels) {
            inverted[static_cast<std::size_t>(levels++)] = c.inverted;
        }
        ++all;
    }
    const bool shapeOnTop = drawingClipShape_ && !clips_.empty() && !clips_.back().scissor;
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    if (shapeOnTop && all <= kMaxClipLevels) {
        // Mark this level's bit wherever the shape draws: clear it first,
        // then let every fragment of the shape fail and replace the bit.
        const GLuint bit = 1u << (levels - 1);
        // The mask confines both the clear and the replace to one bit: the third level writes 4
        // and leaves the 1 and 2 of the outer levels alone.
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
    const int contentLevels = shapeOnTop ? levels - 1 : levels;
    if (contentLevels == 0) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    // For three levels of which the middle one is inverted, ref is 1 + 4 = 5 and the mask is 7, so
    // a pixel passes when the first and third shapes cover it and the second does not.
    GLuint ref = 0;
    for (int i = 0; i < contentLevels; ++i) {
        if (!inverted[static_cast<std::size_t>(i)]) {
            ref |= 1u << i;
        }
    }
    const GLuint mask = (1u << contentLevels) - 1;
    // Content must not alter the marks. The mask also blocks glClear on the stencil, so code that
    // clears it sets another mask first.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Render targets

void GlRenderer::executeBeginTarget(const Item& item) {
    auto* texture = const_cast<GlTexture*>(dynamic_cast<const GlTexture*>(item.texture));
    flush();
    GLint framebuffer = 0;
    // The framebuffer and viewport are asked from GL, so nested targets return to the one around
    // them. Together with projection, clips and scissor they are stacked for executeEndTarget().
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLint viewport[4] = {0, 0, framebufferWidth_, framebufferHeight_};
    glGetIntegerv(GL_VIEWPORT, viewport);
    targets_.push_back({framebuffer, viewport[2], viewport[3], projection_, pointsWide_,
                        pointsHigh_, clips_, scissor_, scissorOn_});
    // The outer clips refer to another framebuffer's stencil and pixels, so the target starts
    // without them.
    clips_.clear();
    drawingClipShape_ = false;
    skippingClipShape_ = false;
    applyStencil();
    setScissor({}, false);

    const float scale =
        Director::hasInstance() ? Director::getInstance()->getContentScaleFactor() : 1.0f;
    glBindFramebuffer(GL_FRAMEBUFFER, texture->getFramebuffer());
    viewportWidth_ = texture->getPixelsWide();
    viewportHeight_ = texture->getPixelsHigh();
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    // The target's size in points is its pixels over the content scale: 512 pixels at a scale of 2
    // are 256 points.
    setProjection(texture->getPixelsWide() / scale, texture->getPixelsHigh() / scale);
    // Content drawn inside a clip leaves a stencil mask of 0, under which the clear below would
    // not touch the stencil.
    glStencilMask(0xFF);
    const Color4F c = item.clearColor;
    // Targets hold premultiplied colour, so red at an alpha of 0.5 is cleared to 0.5, 0, 0, 0.5.
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// An end without an open target does nothing. The flush comes before the old framebuffer is bound
// again, so the last batch still lands in the target.
void GlRenderer::executeEndTarget() {
    if (targets_.empty()) {
        return;
    }
    flush();
    const Target previous = targets_.back();
    targets_.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous.framebuffer));
    viewportWidth_ = previous.width;
    viewportHeight_ = previous.height;
    glViewport(0, 0, previous.width, previous.height);
    projection_ = previous.projection;
    pointsWide_ = previous.pointsWide;
    pointsHigh_ = previous.pointsHigh;
    clips_ = previous.clips;
    drawingClipShape_ = false;
    skippingClipShape_ = false;
    // Reads the clips just restored. The outer framebuffer kept its own stencil marks, so nothing
    // has to be drawn again.
    applyStencil();
    setScissor(previous.scissor, previous.scissorOn);
}

// Reading back

void GlRenderer::finish() {
    glFinish();
    // Nothing is left to wait for, so the next drawChangedFrame() does not call glFinish() again.
    drawingInFlight_ = false;
}

Image GlRenderer::readPixels() {
    if (!direct_) {
        // Whatever the frame holds so far is drawn now, in full.
        direct_ = true;
        execute();
    } else if (!inFrame_ && targets_.empty() && previousValid_ && bufferAge_ != 1) {
        // After a swap the buffer may hold an older picture or none that is known. Unless its age
        // is 1, the last frame is drawn again before it is read.
        drawPreviousAgain();
    }
    flush();
    GLint viewport[4] = {0, 0, framebufferWidth_, framebufferHeight_};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Image image(viewport[2], viewport[3]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // GL returns the bottom row first, so the rows are turned over.
    image.flipVertically();
    image.setPremultiplied(true);
    return image;
}

Image GlRenderer::readRenderTarget(GlTexture& target) {
    // Draws still waiting in the recording may belong to this target, so they are carried out
    // first and the rest of the frame stays direct.
    if (!direct_) {
        direct_ = true;
        execute();
    }
    flush();
    if (target.getFramebuffer() == 0) {
        return {};
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target.getFramebuffer());
    Image image(target.getPixelsWide(), target.getPixelsHigh());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
    // Binds the framebuffer that was current before the read, so drawing goes on where it was.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    image.flipVertically();
    image.setPremultiplied(true);
    return image;
}

}  // namespace platform
