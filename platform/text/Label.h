#pragma once

#include <string>

#include "platform/gl/GlTexture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/text/TextRasterizer.h"

namespace platform {

// A text drawn with a TrueType font at the content scale. The content size
// follows the text (or is the fixed area) as soon as anything changes; the
// picture is drawn again on the next frame only when the text or its style
// changed. Anchored at the centre.
class Label : public Node {
public:
    static RefPtr<Label> create();
    static RefPtr<Label> create(const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions = {},
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& file);
    const std::string& getFontFile() const { return style_.fontFile; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    // After shrink-to-fit.
    float getRenderedFontSize() const { return fontSizeUsed_; }
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return style_.color; }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, style_.vAlignment); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(style_.hAlignment, v); }
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }
    // A fixed text area; (0, 0) follows the text.
    void setDimensions(Size dimensions);
    Size getDimensions() const { return style_.dimensions; }
    void setOverflow(TextOverflow overflow);
    TextOverflow getOverflow() const { return style_.overflow; }
    void enableWrap(bool wrap);
    // Width in points.
    void enableOutline(Color4B color, int width);
    // Offset in points (y up); the blur is approximated by a box blur of that radius.
    void enableShadow(Color4B color, Vec2 offset = {2, -2}, int blurRadius = 0);
    void disableOutline();
    void disableShadow();
    void disableEffects();
    const TextStyle& getStyle() const { return style_; }
    std::size_t getLineCount() const { return lineCount_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    void draw(Renderer& renderer, const Affine& transform) override;

private:
    void changed(bool layout);

    std::string text_;
    TextStyle style_;
    float fontSizeUsed_ = 0;
    std::size_t lineCount_ = 0;
    bool pictureDirty_ = true;
    float pictureScale_ = 0;
    RefPtr<GlTexture> texture_;
    Rect pictureRect_;
    BlendFunc blend_ = BlendFunc::kPremultiplied;
};

}  // namespace platform
