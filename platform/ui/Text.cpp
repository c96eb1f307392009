/*
 * Shows text through one wrapped Label, which itself holds the string, font, colour and alignment.
 * Setters that can change the text's extent forward to the label and then run textChanged(), which
 * refreshes the widget's size and the label's place. Shadow and outline are kept here in two
 * records that applyEffects() puts on the label after a change. The setters use the label
 * unchecked, so init() must have run first.
 */
#include "platform/ui/Text.h"

namespace platform {

RefPtr<Text> Text::create() {
    return createInitialized<Text>();
}

RefPtr<Text> Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    RefPtr<Text> t = create();
    t->setFontName(fontFile);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init() {
    // The base init() already reaches the normal-state hook through setBright(), before the label
    // exists; touchScaleChange_ still being false keeps that hook off the null label.
    if (!Widget::init()) {
        return false;
    }
    label_ = Label::create();
    label_->setAnchorPoint({0.5f, 0.5f});
    // clone() does not walk protected children, so copySpecialProperties() has to carry the
    // label's settings over.
    addProtectedChild(label_, -1);
    ignoreSize_ = true;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    textChanged();
    return true;
}

void Text::textChanged() {
    if (ignoreSize_) {
        // Calling the Node method leaves the custom size and size percent alone, so a later switch
        // to the widget's own size finds them unchanged.
        Node::setContentSize(label_->getContentSize());
    }
    onSizeChanged();
}

void Text::onSizeChanged() {
    Widget::onSizeChanged();
    if (!label_) {
        return;
    }
    const Size size = getContentSize();
    // A widget with its own size lays the text out in its box.
    if (!ignoreSize_) {
        label_->setDimensions(size);
    }
    label_->setPosition(size.width / 2, size.height / 2);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
}

Size Text::getVirtualRendererSize() const {
    return label_ ? label_->getContentSize() : Size{};
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    textChanged();
}
const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    textChanged();
}
const std::string& Text::getFontName() const {
    return label_->getFontFile();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    textChanged();
}
float Text::getFontSize() const {
    return label_->getFontSize();
}

void Text::setTextColor(Color4B color) {
    label_->setTextColor(color);
}
Color4B Text::getTextColor() const {
    return label_->getTextColor();
}

// For a widget with its own size, an area of 300 by 80 also becomes the custom size, and
// onSizeChanged() centres the label at (150, 40). Otherwise the widget takes the size the label
// then reports.
void Text::setTextAreaSize(Size size) {
    label_->setDimensions(size);
    if (!ignoreSize_) {
        // A text with a box of its own lays out in it: the area is the box.
        setContentSize(size);
        return;
    }
    textChanged();
}
Size Text::getTextAreaSize() const {
    return label_->getDimensions();
}

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    label_->setHorizontalAlignment(a);
    textChanged();
}
TextHAlignment Text::getTextHorizontalAlignment() const {
    return label_->getHorizontalAlignment();
}

void Text::setTextVerticalAlignment(TextVAlignment a) {
    label_->setVerticalAlignment(a);
    textChanged();
}
TextVAlignment Text::getTextVerticalAlignment() const {
    return label_->getVerticalAlignment();
}

// Clears both effects and adds back the enabled ones, so switching one off leaves the other in
// place.
void Text::applyEffects() {
    label_->disableEffects();
    if (shadow_.enabled) {
        label_->enableShadow(Color4B(shadow_.color, shadow_.opacity), shadow_.offset, shadow_.size);
    }
    if (outline_.enabled) {
        label_->enableOutline(Color4B(outline_.color, outline_.opacity), outline_.size);
    }
}

void Text::enableShadow(Color4B color, Vec2 offset, int blurRadius) {
    // The alpha is stored apart from the colour, so a later setShadowColor() keeps this opacity.
    shadow_ = {true, {color.r, color.g, color.b}, color.a, offset, blurRadius};
    applyEffects();
}

void Text::enableOutline(Color4B color, int size) {
    outline_ = {true, {color.r, color.g, color.b}, color.a, {}, size};
    applyEffects();
}

// Colours, offset and sizes stay stored; setShadowEnabled(true) brings the same shadow back.
void Text::disableEffect() {
    shadow_.enabled = false;
    outline_.enabled = false;
    applyEffects();
}

void Text::setShadowEnabled(bool e) {
    shadow_.enabled = e, applyEffects();
}
void Text::setShadowColor(Color3B c) {
    shadow_.color = c, applyEffects();
}
void Text::setShadowOpacity(std::uint8_t o) {
    shadow_.opacity = o, applyEffects();
}
void Text::setShadowOffset(Vec2 o) {
    shadow_.offset = o, applyEffects();
}
void Text::setShadowBlurRadius(int r) {
    shadow_.size = r, applyEffects();
}
void Text::setOutlineEnabled(bool e) {
    outline_.enabled = e, applyEffects();
}
void Text::setOutlineColor(Color3B c) {
    outline_.color = c, applyEffects();
}
void Text::setOutlineOpacity(std::uint8_t o) {
    outline_.opacity = o, applyEffects();
}
void Text::setOutlineSize(int s) {
    outline_.size = s, applyEffects();
}

void Text::onPressStateChangedToNormal() {
    if (touchScaleChange_) {
        label_->setScale(1.0f);
    }
}

void Text::onPressStateChangedToPressed() {
    if (touchScaleChange_) {
        // Scaling the label rather than the widget keeps the box that hitTest() checks unchanged
        // during the press.
        label_->setScale(1.1f);
    }
}

RefPtr<Widget> Text::createCloneInstance() const {
    return Text::create();
}

// Runs last in copyProperties(), when the size was set with the label still empty. The label is
// therefore filled directly, without a layout per setting, and one textChanged() at the end brings
// size and position into line.
void Text::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    const auto* t = dynamic_cast<const Text*>(model);
    if (t == nullptr) {
        return;
    }
    label_->setFontFile(t->getFontName());
    label_->setFontSize(t->getFontSize());
    label_->setTextColor(t->getTextColor());
    label_->setDimensions(t->getTextAreaSize());
    label_->setAlignment(t->getTextHorizontalAlignment(), t->getTextVerticalAlignment());
    label_->setString(t->getString());
    shadow_ = t->shadow_;
    outline_ = t->outline_;
    touchScaleChange_ = t->touchScaleChange_;
    applyEffects();
    textChanged();
}

}  // namespace platform
