#pragma once

#include <string>

#include "platform/text/Label.h"
#include "platform/ui/Widget.h"

namespace platform {

// A text widget around a Label. Its size follows the text unless it ignores
// content adaptation no more, when the text is laid out in the widget's box.
// Shadow and outline settings are kept part by part and applied while their
// enabled flag is set, so they may arrive in any order.
class Text : public Widget {
public:
    static RefPtr<Text> create();
    static RefPtr<Text> create(const std::string& text, const std::string& fontFile,
                               float fontSize);
    Text() = default;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(Color4B color);
    Color4B getTextColor() const;
    // A fixed area for the text; (0, 0) follows the text.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    // Grows the text a little while it is pressed.
    void setTouchScaleChangeEnabled(bool enabled) { touchScaleChange_ = enabled; }
    bool isTouchScaleChangeEnabled() const { return touchScaleChange_; }

    void enableShadow(Color4B color, Vec2 offset, int blurRadius);
    void enableOutline(Color4B color, int size);
    void disableEffect();
    void setShadowEnabled(bool enabled);
    void setShadowColor(Color3B color);
    void setShadowOpacity(std::uint8_t opacity);
    void setShadowOffset(Vec2 offset);
    void setShadowBlurRadius(int radius);
    bool isShadowEnabled() const { return shadow_.enabled; }
    void setOutlineEnabled(bool enabled);
    void setOutlineColor(Color3B color);
    void setOutlineOpacity(std::uint8_t opacity);
    void setOutlineSize(int size);
    bool isOutlineEnabled() const { return outline_.enabled; }

    Label* getVirtualRenderer() const { return label_; }
    Size getVirtualRendererSize() const override;
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    void textChanged();
    void applyEffects();

    struct Effect {
        bool enabled = false;
        Color3B color = Color3B::kBlack;
        std::uint8_t opacity = 255;
        Vec2 offset{2, -2};
        int size = 0;  // blur radius or outline width
    };
    RefPtr<Label> label_;
    Effect shadow_;
    Effect outline_;
    bool touchScaleChange_ = false;
};

}  // namespace platform
