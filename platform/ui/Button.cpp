/*
 * Keeps three pictures and a title label in step with a button's press state and size. Each loader
 * records the name, the type and whether the load worked; the press-state hooks then use those
 * flags to choose which picture shows and which one is zoomed. The size comes from the normal
 * picture, or from the title without one, as long as ignoreSize_ is set, and layoutRenderers()
 * centres everything in it. init() builds the renderers, so loaders and title setters must not be
 * called before it.
 */
#include "platform/ui/Button.h"

#include "platform/actions/TransformActions.h"

namespace platform {

RefPtr<Button> Button::create() {
    return createInitialized<Button>();
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, TextureResType type) {
    RefPtr<Button> b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    ignoreSize_ = true;
    if (!Widget::init()) {
        return false;
    }
    // Has to come before the press-state hook below, which does nothing while normal_ is null.
    initRenderer();
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    onPressStateChangedToNormal();
    return true;
}

void Button::initRenderer() {
    // Loops over the addresses of the members, because each one is filled in here.
    for (auto* r : {&normal_, &pressed_, &disabled_}) {
        *r = Scale9Sprite::create();
        (*r)->setRenderMode(Scale9Sprite::RenderMode::Simple);
        addProtectedChild(*r, -2, -1);
    }
    title_ = Label::create();
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    addProtectedChild(title_, -1);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normalName_ = name;
    normalType_ = type;
    normalLoaded_ = loadPicture(*normal_, name, type);
    normalTextureSize_ = normalLoaded_ ? normal_->getOriginalSize() : Size{};
    if (ignoreSize_) {
        // The qualified call runs Node's own version and skips any override in a derived class.
        Node::setContentSize(getVirtualRendererSize());
    }
    // Called even when the size was not touched, because the new picture still has to be placed
    // and sized.
    onSizeChanged();
    // Left out when a bright button is in another style, so loading a picture during a press does
    // not set the state again.
    if (brightStyle_ == BrightStyle::Normal || !bright_) {
        setBright(bright_);
    }
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressedName_ = name;
    pressedType_ = type;
    pressedLoaded_ = loadPicture(*pressed_, name, type);
    // Nothing is shown or hidden here: the new flag counts from the next change to the pressed
    // state.
    layoutRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabledName_ = name;
    disabledType_ = type;
    disabledLoaded_ = loadPicture(*disabled_, name, type);
    layoutRenderers();
    // The disabled hook picks between the normal and the disabled picture by disabledLoaded_, so a
    // button already disabled has to choose again.
    if (!bright_) {
        onPressStateChangedToDisabled();
    }
}

void Button::setScale9Enabled(bool enabled) {
    // Enabling twice must not reach the lines below, or prevIgnoreSize_ would be saved again after
    // nine-slice had already changed the setting.
    if (scale9_ == enabled) {
        return;
    }
    scale9_ = enabled;
    for (Scale9Sprite* r : {normal_.get(), pressed_.get(), disabled_.get()}) {
        r->setScale9Enabled(enabled);
    }
    if (enabled) {
        // Saved before adaptation is turned off, so that turning nine-slice off can restore it.
        prevIgnoreSize_ = ignoreSize_;
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(prevIgnoreSize_);
    }
}

void Button::setCapInsets(const Rect& centre) {
    for (Scale9Sprite* r : {normal_.get(), pressed_.get(), disabled_.get()}) {
        r->setCapInsets(centre);
    }
}

Size Button::getVirtualRendererSize() const {
    if (normalLoaded_) {
        return normalTextureSize_;
    }
    return title_ ? title_->getContentSize() : Size{};
}

void Button::layoutRenderers() {
    // A size change can arrive before initRenderer() has run, and then there is nothing to place.
    if (!normal_) {
        return;
    }
    const Size size = getContentSize();
    const Vec2 centre{size.width / 2, size.height / 2};
    for (Scale9Sprite* r : {normal_.get(), pressed_.get(), disabled_.get()}) {
        r->setPosition(centre);
        // Pictures stretch over a box of our own size; otherwise they keep theirs.
        r->setContentSize(ignoreSize_ ? r->getOriginalSize() : size);
    }
    title_->setPosition(centre);
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    layoutRenderers();
}

void Button::zoom(Node* renderer, float scale) {
    // Needed in both branches: a ScaleTo still running from the last press would otherwise go on
    // changing the scale and override the new one.
    renderer->stopAllActions();
    if (pressedActionEnabled_) {
        renderer->runAction(ScaleTo::create(kZoomDuration, scale));
    } else {
        renderer->setScale(scale);
    }
}

void Button::onPressStateChangedToNormal() {
    if (!normal_) {
        return;
    }
    normal_->setVisible(true);
    pressed_->setVisible(false);
    disabled_->setVisible(false);
    zoom(normal_, 1.0f);
    // The pressed picture is hidden by now but is scaled back too, so the next press starts from
    // 1.
    zoom(pressed_, 1.0f);
    zoom(title_, 1.0f);
}

void Button::onPressStateChangedToPressed() {
    if (!normal_) {
        return;
    }
    disabled_->setVisible(false);
    // The zoom scale is an addition to full size: the default of 0.1 gives 1.1. The title grows by
    // the same factor as whichever picture shows.
    const float scale = 1.0f + zoomScale_;
    if (pressedLoaded_) {
        normal_->setVisible(false);
        pressed_->setVisible(true);
        zoom(pressed_, scale);
    } else {
        normal_->setVisible(true);
        pressed_->setVisible(false);
        zoom(normal_, scale);
    }
    zoom(title_, scale);
}

void Button::onPressStateChangedToDisabled() {
    if (!normal_) {
        return;
    }
    pressed_->setVisible(false);
    normal_->setVisible(!disabledLoaded_);
    disabled_->setVisible(disabledLoaded_);
    // Scales are reset directly rather than through zoom(), so a disabled button snaps back
    // without an animation. The casts give the list a single element type. disabled_ is not in it
    // because the hooks never scale it.
    for (Node* r : {static_cast<Node*>(normal_.get()), static_cast<Node*>(pressed_.get()),
                    static_cast<Node*>(title_.get())}) {
        r->stopAllActions();
        r->setScale(1.0f);
    }
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    // The title sets the size only when no normal picture is loaded; with one, a new text is just
    // laid out again.
    if (ignoreSize_ && !normalLoaded_) {
        Node::setContentSize(getVirtualRendererSize());
    }
    onSizeChanged();
}
const std::string& Button::getTitleText() const {
    return title_->getString();
}
void Button::setTitleFontName(const std::string& fontFile) {
    title_->setFontFile(fontFile);
}
const std::string& Button::getTitleFontName() const {
    return title_->getFontFile();
}
void Button::setTitleFontSize(float size) {
    title_->setFontSize(size);
}
float Button::getTitleFontSize() const {
    return title_->getFontSize();
}
void Button::setTitleColor(Color3B color) {
    // Sets the title fully opaque, since a Color3B carries no alpha.
    title_->setTextColor(Color4B(color, 255));
}
Color3B Button::getTitleColor() const {
    const Color4B c = title_->getTextColor();
    return {c.r, c.g, c.b};
}
void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v) {
    title_->setAlignment(h, v);
}

RefPtr<Widget> Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model) {
    Widget::copySpecialProperties(model);
    // A model that is not a Button passes on only what Widget copies.
    const auto* b = dynamic_cast<const Button*>(model);
    if (b == nullptr) {
        return;
    }
    prevIgnoreSize_ = b->prevIgnoreSize_;
    setScale9Enabled(b->scale9_);
    loadTextureNormal(b->normalName_, b->normalType_);
    loadTexturePressed(b->pressedName_, b->pressedType_);
    loadTextureDisabled(b->disabledName_, b->disabledType_);
    setTitleFontName(b->getTitleFontName());
    setTitleFontSize(b->getTitleFontSize());
    // Copies the four-channel colour directly, because setTitleColor() would lose the alpha.
    title_->setTextColor(b->title_->getTextColor());
    // Comes after the font name and size, so that a button sized by its title measures the text in
    // the right font.
    setTitleText(b->getTitleText());
    pressedActionEnabled_ = b->pressedActionEnabled_;
    zoomScale_ = b->zoomScale_;
    // Comes last because loading the normal picture and setting the title can both change the
    // size.
    setContentSize(b->getCustomSize());
}

}  // namespace platform
