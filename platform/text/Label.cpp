/*
 * Lays out text as soon as it changes and draws its picture later, when a frame needs it. Setters
 * store into the style and call changed, which marks the picture stale and, where the size may
 * differ, measures again for the content size, line count and font size. The next draw then
 * renders the picture once, however many setters ran before it, and later frames reuse the
 * texture.
 */
#include "platform/text/Label.h"

#include "platform/base/FrameProbe.h"
#include "platform/sprites/Quad.h"
#include "platform/sprites/Sprite.h"

namespace platform {

namespace {

const FrameProbe::Phase kTextLayoutPhase = FrameProbe::phase("text_layout");
const FrameProbe::Phase kTextRasterPhase = FrameProbe::phase("text_raster");

}  // namespace

RefPtr<Label> Label::create() {
    return createInitialized<Label>();
}

RefPtr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    RefPtr<Label> label = create();
    // The fields are written directly instead of through the setters, so the text is laid out once
    // and not after each value.
    label->text_ = text;
    label->style_.fontFile = fontFile;
    label->style_.fontSize = fontSize;
    label->style_.dimensions = dimensions;
    label->style_.hAlignment = hAlignment;
    label->style_.vAlignment = vAlignment;
    label->changed(true);
    return label;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Label::changed(bool layout) {
    // Set on both paths: a change that keeps the size still needs a new picture.
    pictureDirty_ = true;
    if (!layout) {
        return;
    }
    FrameProbe::Scope timed(kTextLayoutPhase);
    // The last argument is false here and true in draw, the only place that uses the image.
    // Measuring now lets callers read the new content size right after a setter returns.
    const RenderedText laidOut =
        TextRasterizer::getInstance()->render(text_, style_, currentContentScale(), false);
    fontSizeUsed_ = laidOut.fontSize;
    // Empty text counts as no lines, whatever the layout reports.
    lineCount_ = text_.empty() ? 0 : laidOut.lines.size();
    setContentSize(laidOut.contentSize);
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    changed(true);
}

void Label::setFontFile(const std::string& file) {
    if (file == style_.fontFile) {
        return;
    }
    style_.fontFile = file;
    changed(true);
}

void Label::setFontSize(float size) {
    if (size == style_.fontSize) {
        return;
    }
    style_.fontSize = size;
    changed(true);
}

void Label::setTextColor(Color4B color) {
    if (color == style_.color) {
        return;
    }
    style_.color = color;
    // The colour is part of the picture but does not affect its size, so no new layout is needed.
    changed(false);
}

void Label::setAlignment(TextHAlignment h) {
    setAlignment(h, style_.vAlignment);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == style_.hAlignment && v == style_.vAlignment) {
        return;
    }
    style_.hAlignment = h;
    style_.vAlignment = v;
    changed(false);
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == style_.dimensions) {
        return;
    }
    style_.dimensions = dimensions;
    changed(true);
}

void Label::setOverflow(TextOverflow overflow) {
    if (overflow == style_.overflow) {
        return;
    }
    style_.overflow = overflow;
    changed(true);
}

void Label::enableWrap(bool wrap) {
    if (wrap == style_.wrap) {
        return;
    }
    style_.wrap = wrap;
    changed(true);
}

// Nothing is compared with the current style, so each call lays out again and makes the picture
// stale. A width of 0 or less turns the outline off.
void Label::enableOutline(Color4B color, int width) {
    style_.outline = width > 0;
    style_.outlineColor = color;
    style_.outlineWidth = width;
    changed(true);
}

void Label::enableShadow(Color4B color, Vec2 offset, int blurRadius) {
    style_.shadow = true;
    style_.shadowColor = color;
    style_.shadowOffset = offset;
    style_.shadowBlur = blurRadius > 0 ? blurRadius : 0;
    // A shadow leaves the content size as it is, unlike an outline, which is laid out again.
    changed(false);
}

void Label::disableOutline() {
    if (!style_.outline) {
        return;
    }
    style_.outline = false;
    changed(true);
}

void Label::disableShadow() {
    if (!style_.shadow) {
        return;
    }
    style_.shadow = false;
    changed(false);
}

void Label::disableEffects() {
    disableOutline();
    disableShadow();
}

void Label::draw(Renderer& renderer, const Affine& transform) {
    const float scale = currentContentScale();
    // The picture is made in pixels for one content scale, so a new scale makes it stale even when
    // no setter ran.
    if (pictureDirty_ || scale != pictureScale_) {
        // Cleared before rendering, so a text that yields no image is not tried again each frame,
        // only after the next change.
        pictureDirty_ = false;
        pictureScale_ = scale;
        // No words, no picture: a button without a title has a label without a font.
        FrameProbe::Scope timed(kTextRasterPhase);
        RenderedText picture =
            text_.empty() ? RenderedText{}
                          : TextRasterizer::getInstance()->render(text_, style_, scale, true);
        if (picture.image.isEmpty()) {
            // The order matters: the texture must exist before its count is read, and update,
            // which writes into it, runs only when this label holds the sole reference. If update
            // refuses the image, a new texture is made as well.
            texture_ = nullptr;
        } else if (!texture_ || texture_->getReferenceCount() > 1 ||
                   !texture_->update(picture.image)) {
            // A picture the renderer still holds was drawn in the frame before,
            // which the driver may still be drawing: writing into it would wait
            // for that frame, a new texture does not.
            texture_ = GlTexture::create(picture.image);
        }
        // The origin is used as it comes, while the image's size is in pixels and is divided: 200
        // pixels at scale 2 span 100 points.
        pictureRect_ = {picture.imageOrigin.x, picture.imageOrigin.y,
                        picture.image.getWidth() / scale, picture.image.getHeight() / scale};
    }
    if (!texture_) {
        return;
    }
    QuadStyle style;
    style.texture = texture_;
    style.program = getProgramState();
    style.blend = blend_;
    // The node's own colour and opacity tint the finished picture, so fading a label needs no new
    // rendering, whereas setTextColor does.
    style.color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    drawQuad(renderer, transform, pictureRect_, QuadUv{}, style);
}

}  // namespace platform
