#include "platform/ui/WidgetLoaders.h"

#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutReader.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {

Size WidgetLoader::containerSize(Node* parent, LayoutReader& reader) {
    return parent ? parent->getContentSize() : reader.getRootContainerSize();
}

RefPtr<Node> WidgetLoader::createNode(Node*, LayoutReader&) {
    return Widget::create();
}

void WidgetLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    auto* w = dynamic_cast<Widget*>(node);
    if (w == nullptr)
        return NodeLoader::handleCheck(node, parent, name, value, reader);
    if (name == "enabled") {
        w->setEnabled(value);
    } else if (name == "bright") {
        w->setBright(value);
    } else if (name == "highlighted") {
        w->setHighlighted(value);
    } else if (name == "ignoreContentAdaptWithSize") {
        w->ignoreContentAdaptWithSize(value);
    } else if (name == "touchEnabled") {
        w->setTouchEnabled(value);
    } else if (name == "swallowTouches") {
        w->setSwallowTouches(value);
    } else if (name == "propagateTouchEvents") {
        w->setPropagateTouchEvents(value);
    } else {
        NodeLoader::handleCheck(node, parent, name, value, reader);
    }
}

void WidgetLoader::handleLabelledInteger(Node* node, Node* parent, const std::string& name,
                                         int value, LayoutReader& reader) {
    auto* w = dynamic_cast<Widget*>(node);
    if (w == nullptr)
        return NodeLoader::handleLabelledInteger(node, parent, name, value, reader);
    const Size container = containerSize(parent, reader);
    if (name == "sizeType") {
        w->setSizeType(value == 1 ? Widget::SizeType::Percent : Widget::SizeType::Absolute);
        if (value == 1 && container.width > 0 && container.height > 0) {
            const Size s = w->getContentSize();
            w->setSizePercent({s.width / container.width, s.height / container.height});
        }
    } else if (name == "positionType") {
        w->setPositionType(value == 1 ? Widget::PositionType::Percent
                                      : Widget::PositionType::Absolute);
        if (value == 1 && container.width > 0 && container.height > 0) {
            const Vec2 p = w->getPosition();
            w->setPositionPercent({p.x / container.width, p.y / container.height});
        }
    } else {
        NodeLoader::handleLabelledInteger(node, parent, name, value, reader);
    }
}

void WidgetLoader::handlePoint(Node* node, Node* parent, const std::string& name, Vec2 value,
                               LayoutReader& reader) {
    auto* w = dynamic_cast<Widget*>(node);
    if (w != nullptr && name == "sizePercent") {
        w->setSizeType(Widget::SizeType::Percent);
        w->setSizePercent(value);
        const Size c = containerSize(parent, reader);
        w->setContentSize({c.width * value.x, c.height * value.y});
    } else if (w != nullptr && name == "positionPercent") {
        w->setPositionType(Widget::PositionType::Percent);
        w->setPositionPercent(value);
        const Size c = containerSize(parent, reader);
        w->Node::setPosition(Vec2{c.width * value.x, c.height * value.y});
    } else {
        NodeLoader::handlePoint(node, parent, name, value, reader);
    }
}

void WidgetLoader::handleBlock(Node* node, Node* parent, const std::string& name,
                               const BlockValue& value, LayoutReader& reader) {
    auto* w = dynamic_cast<Widget*>(node);
    if (w != nullptr && name == "block") {
        if (value.click)
            w->addClickEventListener(value.click);
    } else {
        NodeLoader::handleBlock(node, parent, name, value, reader);
    }
}

RefPtr<Node> LayoutLoader::createNode(Node*, LayoutReader&) {
    return Layout::create();
}

void LayoutLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    auto* l = dynamic_cast<Layout*>(node);
    if (l != nullptr && name == "clippingEnabled") {
        l->setClippingEnabled(value);
    } else {
        WidgetLoader::handleCheck(node, parent, name, value, reader);
    }
}

void LayoutLoader::handleByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                              LayoutReader& reader) {
    auto* l = dynamic_cast<Layout*>(node);
    if (l != nullptr && name == "backgroundColorOpacity") {
        l->setBackGroundColorOpacity(value);
    } else {
        WidgetLoader::handleByte(node, parent, name, value, reader);
    }
}

void LayoutLoader::handleLabelledInteger(Node* node, Node* parent, const std::string& name,
                                         int value, LayoutReader& reader) {
    auto* l = dynamic_cast<Layout*>(node);
    if (l != nullptr && name == "backgroundColorType") {
        l->setBackGroundColorType(value == 1 ? Layout::BackGroundColorType::Solid
                                             : Layout::BackGroundColorType::None);
    } else {
        WidgetLoader::handleLabelledInteger(node, parent, name, value, reader);
    }
}

void LayoutLoader::handleColor(Node* node, Node* parent, const std::string& name, Color3B value,
                               LayoutReader& reader) {
    auto* l = dynamic_cast<Layout*>(node);
    if (l != nullptr && name == "backgroundColor") {
        l->setBackGroundColor(value);
    } else {
        WidgetLoader::handleColor(node, parent, name, value, reader);
    }
}

RefPtr<Node> ScrollViewLoader::createNode(Node*, LayoutReader&) {
    return ScrollView::create();
}

void ScrollViewLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                                   LayoutReader& reader) {
    auto* s = dynamic_cast<ScrollView*>(node);
    if (s != nullptr && name == "bounceEnabled") {
        s->setBounceEnabled(value);
    } else {
        LayoutLoader::handleCheck(node, parent, name, value, reader);
    }
}

void ScrollViewLoader::handleLabelledInteger(Node* node, Node* parent, const std::string& name,
                                             int value, LayoutReader& reader) {
    auto* s = dynamic_cast<ScrollView*>(node);
    if (s != nullptr && name == "direction") {
        static constexpr ScrollView::Direction kDirections[] = {
            ScrollView::Direction::None, ScrollView::Direction::Vertical,
            ScrollView::Direction::Horizontal, ScrollView::Direction::Both};
        if (value < 0 || value > 3) {
            reader.reportProblem("scroll direction out of range");
            return;
        }
        s->setDirection(kDirections[value]);
    } else {
        LayoutLoader::handleLabelledInteger(node, parent, name, value, reader);
    }
}

void ScrollViewLoader::handleSize(Node* node, Node* parent, const std::string& name, Size value,
                                  LayoutReader& reader) {
    auto* s = dynamic_cast<ScrollView*>(node);
    if (s != nullptr && name == "innerContainerSize") {
        s->setInnerContainerSize(value);
    } else {
        LayoutLoader::handleSize(node, parent, name, value, reader);
    }
}

namespace {

// A picture or sheet a layout names must lie inside the resources; a missing
// one is left to the widget to report as before.
bool isConfinedFile(const std::string& file, LayoutReader& reader) {
    FileSystem& files = *FileSystem::getInstance();
    if (FileSystem::isConfinedName(file) &&
        (!files.isFileExist(file) || !files.fullPathForConfinedName(file).empty())) {
        return true;
    }
    reader.reportProblem("\"" + file + "\" leads outside the resources");
    return false;
}

}  // namespace

bool resolveSpriteFrame(const SpriteFrameValue& value, LayoutReader& reader, std::string& name,
                        TextureResType& type) {
    name = value.frame;
    if (value.sheet.empty()) {
        type = TextureResType::Local;
        if (isConfinedFile(value.frame, reader))
            return true;
        name.clear();
        return false;
    }
    type = TextureResType::Plist;
    auto* cache = SpriteFrameCache::getInstance();
    if (!reader.isSpriteSheetLoaded(value.sheet) && !cache->isSheetLoaded(value.sheet)) {
        if (!isConfinedFile(value.sheet, reader))
            return false;
        if (!cache->addSpriteFramesWithFile(value.sheet)) {
            reader.reportProblem("sprite sheet \"" + value.sheet + "\" does not load");
            return false;
        }
    }
    reader.markSpriteSheetLoaded(value.sheet);
    return true;
}

namespace {

TextHAlignment hAlignment(int v) {
    return v == 1 ? TextHAlignment::Center : v == 2 ? TextHAlignment::Right : TextHAlignment::Left;
}
TextVAlignment vAlignment(int v) {
    return v == 1 ? TextVAlignment::Center : v == 2 ? TextVAlignment::Bottom : TextVAlignment::Top;
}

}  // namespace

RefPtr<Node> TextLoader::createNode(Node*, LayoutReader&) {
    return Text::create();
}

void TextLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                             LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "touchScaleChangeEnabled") {
        t->setTouchScaleChangeEnabled(value);
    } else if (t != nullptr && name == "shadowEnabled") {
        t->setShadowEnabled(value);
    } else if (t != nullptr && name == "outlineEnabled") {
        t->setOutlineEnabled(value);
    } else {
        WidgetLoader::handleCheck(node, parent, name, value, reader);
    }
}

void TextLoader::handleByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                            LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "shadowOpacity") {
        t->setShadowOpacity(value);
    } else if (t != nullptr && name == "outlineOpacity") {
        t->setOutlineOpacity(value);
    } else {
        WidgetLoader::handleByte(node, parent, name, value, reader);
    }
}

void TextLoader::handleInteger(Node* node, Node* parent, const std::string& name, int value,
                               LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "shadowBlurRadius") {
        t->setShadowBlurRadius(value);
    } else if (t != nullptr && name == "outlineSize") {
        t->setOutlineSize(value);
    } else {
        WidgetLoader::handleInteger(node, parent, name, value, reader);
    }
}

void TextLoader::handleLabelledInteger(Node* node, Node* parent, const std::string& name, int value,
                                       LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "textHorizontalAlignment") {
        t->setTextHorizontalAlignment(hAlignment(value));
    } else if (t != nullptr && name == "textVerticalAlignment") {
        t->setTextVerticalAlignment(vAlignment(value));
    } else {
        WidgetLoader::handleLabelledInteger(node, parent, name, value, reader);
    }
}

void TextLoader::handleScaledFloat(Node* node, Node* parent, const std::string& name, float value,
                                   LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "fontSize") {
        t->setFontSize(value);
    } else {
        WidgetLoader::handleScaledFloat(node, parent, name, value, reader);
    }
}

void TextLoader::handlePoint(Node* node, Node* parent, const std::string& name, Vec2 value,
                             LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "shadowOffset") {
        t->setShadowOffset(value);
    } else {
        WidgetLoader::handlePoint(node, parent, name, value, reader);
    }
}

void TextLoader::handleSize(Node* node, Node* parent, const std::string& name, Size value,
                            LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "textAreaSize") {
        t->setTextAreaSize(value);
    } else {
        WidgetLoader::handleSize(node, parent, name, value, reader);
    }
}

void TextLoader::handleColor(Node* node, Node* parent, const std::string& name, Color3B value,
                             LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "textColor") {
        t->setTextColor(Color4B(value, 255));
    } else if (t != nullptr && name == "shadowColor") {
        t->setShadowColor(value);
    } else if (t != nullptr && name == "outlineColor") {
        t->setOutlineColor(value);
    } else {
        WidgetLoader::handleColor(node, parent, name, value, reader);
    }
}

void TextLoader::handleFontName(Node* node, Node* parent, const std::string& name,
                                const std::string& value, LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "fontName") {
        t->setFontName(value);
    } else {
        WidgetLoader::handleFontName(node, parent, name, value, reader);
    }
}

void TextLoader::handleText(Node* node, Node* parent, const std::string& name,
                            const std::string& value, LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "string") {
        t->setString(value);
    } else {
        WidgetLoader::handleText(node, parent, name, value, reader);
    }
}

void TextLoader::handleString(Node* node, Node* parent, const std::string& name,
                              const std::string& value, LayoutReader& reader) {
    auto* t = dynamic_cast<Text*>(node);
    if (t != nullptr && name == "string") {
        t->setString(value);
    } else {
        WidgetLoader::handleString(node, parent, name, value, reader);
    }
}

RefPtr<Node> ButtonLoader::createNode(Node*, LayoutReader&) {
    return Button::create();
}

void ButtonLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "scale9Enabled") {
        b->setScale9Enabled(value);
    } else if (b != nullptr && name == "pressedActionEnabled") {
        b->setPressedActionEnabled(value);
    } else {
        WidgetLoader::handleCheck(node, parent, name, value, reader);
    }
}

void ButtonLoader::handleFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "zoomScale") {
        b->setZoomScale(value);
    } else {
        WidgetLoader::handleFloat(node, parent, name, value, reader);
    }
}

void ButtonLoader::handleScaledFloat(Node* node, Node* parent, const std::string& name, float value,
                                     LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "titleFontSize") {
        b->setTitleFontSize(value);
    } else {
        WidgetLoader::handleScaledFloat(node, parent, name, value, reader);
    }
}

void ButtonLoader::handlePoint(Node* node, Node* parent, const std::string& name, Vec2 value,
                               LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "titleAnchorPoint") {
        b->getTitleRenderer()->setAnchorPoint(value);
    } else {
        WidgetLoader::handlePoint(node, parent, name, value, reader);
    }
}

void ButtonLoader::handleColor(Node* node, Node* parent, const std::string& name, Color3B value,
                               LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "titleColor") {
        b->setTitleColor(value);
    } else {
        WidgetLoader::handleColor(node, parent, name, value, reader);
    }
}

void ButtonLoader::handleFontName(Node* node, Node* parent, const std::string& name,
                                  const std::string& value, LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "titleFontName") {
        b->setTitleFontName(value);
    } else {
        WidgetLoader::handleFontName(node, parent, name, value, reader);
    }
}

void ButtonLoader::handleText(Node* node, Node* parent, const std::string& name,
                              const std::string& value, LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "titleText") {
        b->setTitleText(value);
    } else {
        WidgetLoader::handleText(node, parent, name, value, reader);
    }
}

void ButtonLoader::handleString(Node* node, Node* parent, const std::string& name,
                                const std::string& value, LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b != nullptr && name == "titleText") {
        b->setTitleText(value);
    } else {
        WidgetLoader::handleString(node, parent, name, value, reader);
    }
}

void ButtonLoader::handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                                     const SpriteFrameValue& value, LayoutReader& reader) {
    auto* b = dynamic_cast<Button*>(node);
    if (b == nullptr || (name != "normalSpriteFrame" && name != "pressedSpriteFrame" &&
                         name != "disabledSpriteFrame")) {
        return WidgetLoader::handleSpriteFrame(node, parent, name, value, reader);
    }
    std::string picture;
    TextureResType type;
    if (value.frame.empty() || !resolveSpriteFrame(value, reader, picture, type))
        return;
    if (name == "normalSpriteFrame") {
        b->loadTextureNormal(picture, type);
    } else if (name == "pressedSpriteFrame") {
        b->loadTexturePressed(picture, type);
    } else {
        b->loadTextureDisabled(picture, type);
    }
}

RefPtr<Node> SliderLoader::createNode(Node*, LayoutReader&) {
    return Slider::create();
}

void SliderLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    auto* s = dynamic_cast<Slider*>(node);
    if (s != nullptr && name == "scale9Enabled") {
        s->setScale9Enabled(value);
    } else {
        WidgetLoader::handleCheck(node, parent, name, value, reader);
    }
}

void SliderLoader::handleInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) {
    auto* s = dynamic_cast<Slider*>(node);
    if (s != nullptr && name == "percent") {
        s->setPercent(value);
    } else if (s != nullptr && name == "maxPercent") {
        s->setMaxPercent(value);
    } else {
        WidgetLoader::handleInteger(node, parent, name, value, reader);
    }
}

void SliderLoader::handleFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) {
    auto* s = dynamic_cast<Slider*>(node);
    if (s != nullptr && name == "zoomScale") {
        s->setZoomScale(value);
    } else {
        WidgetLoader::handleFloat(node, parent, name, value, reader);
    }
}

void SliderLoader::handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                                     const SpriteFrameValue& value, LayoutReader& reader) {
    auto* s = dynamic_cast<Slider*>(node);
    const bool known = name == "barTexture" || name == "progressBarTexture" ||
                       name == "ballNormalTexture" || name == "ballPressedTexture" ||
                       name == "ballDisabledTexture";
    if (s == nullptr || !known)
        return WidgetLoader::handleSpriteFrame(node, parent, name, value, reader);
    std::string picture;
    TextureResType type;
    if (value.frame.empty() || !resolveSpriteFrame(value, reader, picture, type))
        return;
    if (name == "barTexture") {
        s->loadBarTexture(picture, type);
    } else if (name == "progressBarTexture") {
        s->loadProgressBarTexture(picture, type);
    } else if (name == "ballNormalTexture") {
        s->loadSlidBallTextureNormal(picture, type);
    } else if (name == "ballPressedTexture") {
        s->loadSlidBallTexturePressed(picture, type);
    } else {
        s->loadSlidBallTextureDisabled(picture, type);
    }
}

RefPtr<Node> ImageViewLoader::createNode(Node*, LayoutReader&) {
    return ImageView::create();
}

void ImageViewLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                                  LayoutReader& reader) {
    auto* v = dynamic_cast<ImageView*>(node);
    if (v != nullptr && name == "scale9Enabled") {
        v->setScale9Enabled(value);
    } else {
        WidgetLoader::handleCheck(node, parent, name, value, reader);
    }
}

void ImageViewLoader::handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                                        const SpriteFrameValue& value, LayoutReader& reader) {
    auto* v = dynamic_cast<ImageView*>(node);
    if (v == nullptr || name != "texture") {
        return WidgetLoader::handleSpriteFrame(node, parent, name, value, reader);
    }
    std::string picture;
    TextureResType type;
    if (!value.frame.empty() && resolveSpriteFrame(value, reader, picture, type))
        v->loadTexture(picture, type);
}

RefPtr<Node> SpriteLoader::createNode(Node*, LayoutReader&) {
    return Sprite::create();
}

void SpriteLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    auto* s = dynamic_cast<Sprite*>(node);
    if (s != nullptr && name == "flipX") {
        s->setFlippedX(value);
    } else if (s != nullptr && name == "flipY") {
        s->setFlippedY(value);
    } else if (s != nullptr && name == "additiveBlending") {
        s->setBlendMode(value ? BlendMode::Additive : BlendMode::Normal);
    } else {
        NodeLoader::handleCheck(node, parent, name, value, reader);
    }
}

void SpriteLoader::handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                                     const SpriteFrameValue& value, LayoutReader& reader) {
    auto* s = dynamic_cast<Sprite*>(node);
    if (s == nullptr || name != "spriteFrame") {
        return NodeLoader::handleSpriteFrame(node, parent, name, value, reader);
    }
    std::string picture;
    TextureResType type;
    if (!value.frame.empty() && resolveSpriteFrame(value, reader, picture, type))
        loadPicture(*s, picture, type);
}

void registerWidgetLoaders(LoaderLibrary& library) {
    library.registerLoader("Widget", WidgetLoader::create());
    library.registerLoader("Layout", LayoutLoader::create());
    library.registerLoader("ScrollView", ScrollViewLoader::create());
    library.registerLoader("Text", TextLoader::create());
    library.registerLoader("Button", ButtonLoader::create());
    library.registerLoader("Slider", SliderLoader::create());
    library.registerLoader("ImageView", ImageViewLoader::create());
    library.registerLoader("Sprite", SpriteLoader::create());
}

}  // namespace platform
