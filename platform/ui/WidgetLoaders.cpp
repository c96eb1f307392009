/*
 * Builds widget and sprite nodes for a layout read and applies the properties found in the layout
 * to them. Each loader makes its node in createNode; after that every property arrives as a typed
 * handle call whose PropertyTarget carries the node, its parent, the property name and the reader.
 * A handler compares the name with those it knows and passes others to its base class, so a
 * ScrollView property can travel through Layout and Widget to NodeLoader. Picture properties go
 * through resolveSpriteFrame, which shares sheet loading between loaders through the reader and
 * the frame cache. Properties are applied as they arrive, which matters where one is computed from
 * another.
 */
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

// With no parent, as for the root of a layout, the size comes from the reader, so percent values
// still have something to refer to.
Size WidgetLoader::containerSize(const PropertyTarget& at) {
    return at.parent ? at.parent->getContentSize() : at.reader.getRootContainerSize();
}

RefPtr<Node> WidgetLoader::createNode(Node*, LayoutReader&) {
    return Widget::create();
}

void WidgetLoader::handleCheck(const PropertyTarget& at, bool value) {
    // The cast checks the node's real class rather than trusting that this loader made it. A null
    // node or one of another class gives nullptr, and the property goes to the base loader.
    auto* w = dynamic_cast<Widget*>(at.node);
    if (w == nullptr) {
        return NodeLoader::handleCheck(at, value);
    }
    if (at.name == "enabled") {
        w->setEnabled(value);
    } else if (at.name == "bright") {
        w->setBright(value);
    } else if (at.name == "highlighted") {
        w->setHighlighted(value);
    } else if (at.name == "ignoreContentAdaptWithSize") {
        w->ignoreContentAdaptWithSize(value);
    } else if (at.name == "touchEnabled") {
        w->setTouchEnabled(value);
    } else if (at.name == "swallowTouches") {
        w->setSwallowTouches(value);
    } else if (at.name == "propagateTouchEvents") {
        w->setPropagateTouchEvents(value);
    } else {
        NodeLoader::handleCheck(at, value);
    }
}

// Turns an integer label into a size or position mode. For percent mode it also works backwards
// from the current absolute value to a fraction, so the size or position must have been applied
// before this property arrives; a later change is not reflected in the fraction computed here.
void WidgetLoader::handleLabelledInteger(const PropertyTarget& at, int value) {
    auto* w = dynamic_cast<Widget*>(at.node);
    if (w == nullptr) {
        return NodeLoader::handleLabelledInteger(at, value);
    }
    const Size container = containerSize(at);
    if (at.name == "sizeType") {
        // Only 1 selects percent; 0 and every other number fall back to absolute without a report.
        w->setSizeType(value == 1 ? Widget::SizeType::Percent : Widget::SizeType::Absolute);
        // Both container sides must be positive because they are divisors below. With a zero side
        // the mode is still switched to percent, but the stored fraction is left as it was.
        if (value == 1 && container.width > 0 && container.height > 0) {
            const Size s = w->getContentSize();
            // A 100 by 50 widget in a 400 by 200 container gets 0.25 on both axes. The result is a
            // fraction of the container, not a number out of 100.
            w->setSizePercent({s.width / container.width, s.height / container.height});
        }
    } else if (at.name == "positionType") {
        w->setPositionType(value == 1 ? Widget::PositionType::Percent
                                      : Widget::PositionType::Absolute);
        if (value == 1 && container.width > 0 && container.height > 0) {
            const Vec2 p = w->getPosition();
            // Position follows the same rule: x 100, y 150 in a 400 by 200 container becomes 0.25
            // and 0.75.
            w->setPositionPercent({p.x / container.width, p.y / container.height});
        }
    } else {
        NodeLoader::handleLabelledInteger(at, value);
    }
}

// The opposite direction to handleLabelledInteger: the fraction is given and the absolute value is
// computed from it. These properties also switch the mode to percent themselves, so they do not
// depend on "sizeType" or "positionType" having come first.
void WidgetLoader::handlePoint(const PropertyTarget& at, Vec2 value) {
    auto* w = dynamic_cast<Widget*>(at.node);
    if (w != nullptr && at.name == "sizePercent") {
        w->setSizeType(Widget::SizeType::Percent);
        w->setSizePercent(value);
        const Size c = containerSize(at);
        // The absolute size is written as well as the fraction: 0.5 by 0.25 in a 400 by 200
        // container gives 200 by 50. There is no division, so an empty container needs no guard
        // and simply gives a zero size.
        w->setContentSize({c.width * value.x, c.height * value.y});
    } else if (w != nullptr && at.name == "positionPercent") {
        w->setPositionType(Widget::PositionType::Percent);
        w->setPositionPercent(value);
        const Size c = containerSize(at);
        // The qualified name calls Node's setPosition directly, without virtual dispatch, so an
        // override in Widget or a class below it does not run. The fraction stored just above is
        // therefore not touched by such an override.
        w->Node::setPosition(Vec2{c.width * value.x, c.height * value.y});
    } else {
        NodeLoader::handlePoint(at, value);
    }
}

void WidgetLoader::handleBlock(const PropertyTarget& at, const BlockValue& value) {
    auto* w = dynamic_cast<Widget*>(at.node);
    if (w != nullptr && at.name == "block") {
        // An empty click handler adds no listener, yet the property still counts as handled and
        // does not go on to the base loader.
        if (value.click) {
            w->addClickEventListener(value.click);
        }
    } else {
        NodeLoader::handleBlock(at, value);
    }
}

void WidgetLoader::handleBlockControl(const PropertyTarget& at, const BlockControlValue& value) {
    auto* w = dynamic_cast<Widget*>(at.node);
    if (w != nullptr && at.name == "ccControl") {
        // A control binding fires on a click, with the events the file names.
        if (value.control) {
            // The control and its events are copied into the lambda because the listener runs long
            // after this call, when the value passed by reference may no longer exist. The sender
            // is supplied at click time.
            w->addClickEventListener([control = value.control, events = value.events](Ref* sender) {
                control(sender, events);
            });
        }
    } else {
        NodeLoader::handleBlockControl(at, value);
    }
}

RefPtr<Node> LayoutLoader::createNode(Node*, LayoutReader&) {
    return Layout::create();
}

// Takes the one check that belongs to a layout and leaves the rest to WidgetLoader, which is how
// "enabled" or "touchEnabled" still work on a Layout node.
void LayoutLoader::handleCheck(const PropertyTarget& at, bool value) {
    auto* l = dynamic_cast<Layout*>(at.node);
    if (l != nullptr && at.name == "clippingEnabled") {
        l->setClippingEnabled(value);
    } else {
        WidgetLoader::handleCheck(at, value);
    }
}

void LayoutLoader::handleByte(const PropertyTarget& at, std::uint8_t value) {
    auto* l = dynamic_cast<Layout*>(at.node);
    if (l != nullptr && at.name == "backgroundColorOpacity") {
        l->setBackGroundColorOpacity(value);
    } else {
        WidgetLoader::handleByte(at, value);
    }
}

void LayoutLoader::handleLabelledInteger(const PropertyTarget& at, int value) {
    auto* l = dynamic_cast<Layout*>(at.node);
    if (l != nullptr && at.name == "backgroundColorType") {
        // Only 1 gives a solid background; any other number, including ones the format does not
        // list, means none.
        l->setBackGroundColorType(value == 1 ? Layout::BackGroundColorType::Solid
                                             : Layout::BackGroundColorType::None);
    } else {
        // Going to WidgetLoader and not straight to NodeLoader keeps "sizeType" and "positionType"
        // working for layouts.
        WidgetLoader::handleLabelledInteger(at, value);
    }
}

void LayoutLoader::handleColor(const PropertyTarget& at, Color3B value) {
    auto* l = dynamic_cast<Layout*>(at.node);
    if (l != nullptr && at.name == "backgroundColor") {
        l->setBackGroundColor(value);
    } else {
        WidgetLoader::handleColor(at, value);
    }
}

RefPtr<Node> ScrollViewLoader::createNode(Node*, LayoutReader&) {
    return ScrollView::create();
}

void ScrollViewLoader::handleCheck(const PropertyTarget& at, bool value) {
    auto* s = dynamic_cast<ScrollView*>(at.node);
    if (s != nullptr && at.name == "bounceEnabled") {
        s->setBounceEnabled(value);
    } else {
        LayoutLoader::handleCheck(at, value);
    }
}

void ScrollViewLoader::handleLabelledInteger(const PropertyTarget& at, int value) {
    auto* s = dynamic_cast<ScrollView*>(at.node);
    if (s != nullptr && at.name == "direction") {
        // The array index is the number stored in the layout, so the order of the entries is part
        // of the file format: 1 is vertical and 2 is horizontal. Reordering them would change the
        // meaning of existing layouts.
        static constexpr ScrollView::Direction kDirections[] = {
            ScrollView::Direction::None, ScrollView::Direction::Vertical,
            ScrollView::Direction::Horizontal, ScrollView::Direction::Both};
        // The bound protects the array access below and must grow with the table. A value such as
        // 4 or -1 is reported, the direction keeps its earlier setting, and the property is not
        // offered to the base loader.
        if (value < 0 || value > 3) {
            at.reader.reportProblem("scroll direction out of range");
            return;
        }
        s->setDirection(kDirections[value]);
    } else {
        LayoutLoader::handleLabelledInteger(at, value);
    }
}

void ScrollViewLoader::handleSize(const PropertyTarget& at, Size value) {
    auto* s = dynamic_cast<ScrollView*>(at.node);
    if (s != nullptr && at.name == "innerContainerSize") {
        s->setInnerContainerSize(value);
    } else {
        LayoutLoader::handleSize(at, value);
    }
}

namespace {

// A picture or sheet a layout names must lie inside the resources; a missing
// one is left to the widget to report as before.
bool isConfinedFile(const std::string& file, LayoutReader& reader) {
    FileSystem& files = *FileSystem::getInstance();
    // The name itself is tested first, so a rejected name is never looked up on disk. An accepted
    // name passes if no such file exists, or if it exists and resolves to a non-empty confined
    // path. A file that exists but yields an empty path is therefore refused, while a misspelt
    // picture name passes here.
    if (FileSystem::isConfinedName(file) &&
        (!files.isFileExist(file) || !files.fullPathForConfinedName(file).empty())) {
        return true;
    }
    reader.reportProblem("\"" + file + "\" leads outside the resources");
    return false;
}

}  // namespace

// Chooses between two sources by whether a sheet is named. The outputs are meant to be used only
// after a true result: a refused image file clears the name, but a failed sheet leaves the frame
// name and the Plist type already written.
bool resolveSpriteFrame(const SpriteFrameValue& value, LayoutReader& reader, std::string& name,
                        TextureResType& type) {
    name = value.frame;
    if (value.sheet.empty()) {
        type = TextureResType::Local;
        // Without a sheet the frame field is itself a file name, so it has to pass the confinement
        // check. With a sheet it is only a key into the frame cache, and the sheet's file name is
        // the one checked.
        if (isConfinedFile(value.frame, reader)) {
            return true;
        }
        name.clear();
        return false;
    }
    type = TextureResType::Plist;
    auto* cache = SpriteFrameCache::getInstance();
    // Two records can spare a load: the reader's mark for this read and the cache's own knowledge
    // from elsewhere. Only when neither knows the sheet is its name checked and the file loaded.
    if (!reader.isSpriteSheetLoaded(value.sheet) && !cache->isSheetLoaded(value.sheet)) {
        if (!isConfinedFile(value.sheet, reader)) {
            return false;
        }
        if (!cache->addSpriteFramesWithFile(value.sheet)) {
            // A failed sheet is not marked, so another property naming the same sheet tries the
            // load again and reports again.
            reader.reportProblem("sprite sheet \"" + value.sheet + "\" does not load");
            return false;
        }
    }
    // The mark is also set when the cache already had the sheet, so later properties in this read
    // stop at the first test. True means the sheet is available; whether it contains the named
    // frame is not tested here.
    reader.markSpriteSheetLoaded(value.sheet);
    return true;
}

namespace {

// Numbers outside the known set fall back to the 0 case instead of being reported, so 7 gives left
// here and top in vAlignment.
TextHAlignment hAlignment(int v) {
    return v == 1 ? TextHAlignment::Center : v == 2 ? TextHAlignment::Right : TextHAlignment::Left;
}
// Uses the same numbering as hAlignment, with 2 meaning bottom.
TextVAlignment vAlignment(int v) {
    return v == 1 ? TextVAlignment::Center : v == 2 ? TextVAlignment::Bottom : TextVAlignment::Top;
}

}  // namespace

RefPtr<Node> TextLoader::createNode(Node*, LayoutReader&) {
    return Text::create();
}

// The shadow and outline switches are separate from their colours, opacities and sizes, which
// arrive through the other handlers in any order the layout has them; nothing here makes one imply
// another.
void TextLoader::handleCheck(const PropertyTarget& at, bool value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "touchScaleChangeEnabled") {
        t->setTouchScaleChangeEnabled(value);
    } else if (t != nullptr && at.name == "shadowEnabled") {
        t->setShadowEnabled(value);
    } else if (t != nullptr && at.name == "outlineEnabled") {
        t->setOutlineEnabled(value);
    } else {
        WidgetLoader::handleCheck(at, value);
    }
}

// Opacity is a property of its own because the shadow and outline colours arrive as Color3B, which
// has no alpha.
void TextLoader::handleByte(const PropertyTarget& at, std::uint8_t value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "shadowOpacity") {
        t->setShadowOpacity(value);
    } else if (t != nullptr && at.name == "outlineOpacity") {
        t->setOutlineOpacity(value);
    } else {
        WidgetLoader::handleByte(at, value);
    }
}

void TextLoader::handleInteger(const PropertyTarget& at, int value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "shadowBlurRadius") {
        t->setShadowBlurRadius(value);
    } else if (t != nullptr && at.name == "outlineSize") {
        t->setOutlineSize(value);
    } else {
        WidgetLoader::handleInteger(at, value);
    }
}

// The raw number is mapped by hAlignment or vAlignment before it reaches the widget, so Text never
// sees an unknown alignment.
void TextLoader::handleLabelledInteger(const PropertyTarget& at, int value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "textHorizontalAlignment") {
        t->setTextHorizontalAlignment(hAlignment(value));
    } else if (t != nullptr && at.name == "textVerticalAlignment") {
        t->setTextVerticalAlignment(vAlignment(value));
    } else {
        WidgetLoader::handleLabelledInteger(at, value);
    }
}

void TextLoader::handleScaledFloat(const PropertyTarget& at, float value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "fontSize") {
        t->setFontSize(value);
    } else {
        WidgetLoader::handleScaledFloat(at, value);
    }
}

void TextLoader::handlePoint(const PropertyTarget& at, Vec2 value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "shadowOffset") {
        t->setShadowOffset(value);
    } else {
        WidgetLoader::handlePoint(at, value);
    }
}

void TextLoader::handleSize(const PropertyTarget& at, Size value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "textAreaSize") {
        t->setTextAreaSize(value);
    } else {
        WidgetLoader::handleSize(at, value);
    }
}

void TextLoader::handleColor(const PropertyTarget& at, Color3B value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "textColor") {
        // The layout gives three channels while the text colour takes four, so alpha is fixed at
        // 255, fully opaque.
        t->setTextColor(Color4B(value, 255));
    } else if (t != nullptr && at.name == "shadowColor") {
        t->setShadowColor(value);
    } else if (t != nullptr && at.name == "outlineColor") {
        t->setOutlineColor(value);
    } else {
        WidgetLoader::handleColor(at, value);
    }
}

void TextLoader::handleFontName(const PropertyTarget& at, const std::string& value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "fontName") {
        t->setFontName(value);
    } else {
        WidgetLoader::handleFontName(at, value);
    }
}

// "string" is accepted here and in handleString because a layout may store the same property as
// either value type. Both must stay in step, or one kind of layout would lose its text.
void TextLoader::handleText(const PropertyTarget& at, const std::string& value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "string") {
        t->setString(value);
    } else {
        WidgetLoader::handleText(at, value);
    }
}

void TextLoader::handleString(const PropertyTarget& at, const std::string& value) {
    auto* t = dynamic_cast<Text*>(at.node);
    if (t != nullptr && at.name == "string") {
        t->setString(value);
    } else {
        WidgetLoader::handleString(at, value);
    }
}

RefPtr<Node> ButtonLoader::createNode(Node*, LayoutReader&) {
    return Button::create();
}

void ButtonLoader::handleCheck(const PropertyTarget& at, bool value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "scale9Enabled") {
        b->setScale9Enabled(value);
    } else if (b != nullptr && at.name == "pressedActionEnabled") {
        b->setPressedActionEnabled(value);
    } else {
        WidgetLoader::handleCheck(at, value);
    }
}

void ButtonLoader::handleFloat(const PropertyTarget& at, float value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "zoomScale") {
        b->setZoomScale(value);
    } else {
        WidgetLoader::handleFloat(at, value);
    }
}

void ButtonLoader::handleScaledFloat(const PropertyTarget& at, float value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "titleFontSize") {
        b->setTitleFontSize(value);
    } else {
        WidgetLoader::handleScaledFloat(at, value);
    }
}

void ButtonLoader::handlePoint(const PropertyTarget& at, Vec2 value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "titleAnchorPoint") {
        // The anchor goes to the title's own renderer, so it shifts the caption within the button.
        // The button's anchor is a different property and takes the path to the base loader.
        b->getTitleRenderer()->setAnchorPoint(value);
    } else {
        WidgetLoader::handlePoint(at, value);
    }
}

void ButtonLoader::handleColor(const PropertyTarget& at, Color3B value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "titleColor") {
        b->setTitleColor(value);
    } else {
        WidgetLoader::handleColor(at, value);
    }
}

void ButtonLoader::handleFontName(const PropertyTarget& at, const std::string& value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "titleFontName") {
        b->setTitleFontName(value);
    } else {
        WidgetLoader::handleFontName(at, value);
    }
}

// As with Text, the caption may come as a text or a string value, so this handler and handleString
// set the same title.
void ButtonLoader::handleText(const PropertyTarget& at, const std::string& value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "titleText") {
        b->setTitleText(value);
    } else {
        WidgetLoader::handleText(at, value);
    }
}

void ButtonLoader::handleString(const PropertyTarget& at, const std::string& value) {
    auto* b = dynamic_cast<Button*>(at.node);
    if (b != nullptr && at.name == "titleText") {
        b->setTitleText(value);
    } else {
        WidgetLoader::handleString(at, value);
    }
}

void ButtonLoader::handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) {
    auto* b = dynamic_cast<Button*>(at.node);
    // Everything not recognised leaves here. Past this point the property belongs to the button
    // and is consumed even if no picture gets loaded.
    if (b == nullptr || (at.name != "normalSpriteFrame" && at.name != "pressedSpriteFrame" &&
                         at.name != "disabledSpriteFrame")) {
        return WidgetLoader::handleSpriteFrame(at, value);
    }
    std::string picture;
    TextureResType type;
    // The empty test comes first, so an unset picture neither loads a sheet nor reports a problem.
    // In both failing cases the button keeps the texture it had.
    if (value.frame.empty() || !resolveSpriteFrame(value, at.reader, picture, type)) {
        return;
    }
    if (at.name == "normalSpriteFrame") {
        b->loadTextureNormal(picture, type);
    } else if (at.name == "pressedSpriteFrame") {
        b->loadTexturePressed(picture, type);
    } else {
        // The early return has ruled out other names, so this branch can only be
        // "disabledSpriteFrame". A fourth picture name added to the guard would land here unless
        // it also got a branch.
        b->loadTextureDisabled(picture, type);
    }
}

RefPtr<Node> SliderLoader::createNode(Node*, LayoutReader&) {
    return Slider::create();
}

void SliderLoader::handleCheck(const PropertyTarget& at, bool value) {
    auto* s = dynamic_cast<Slider*>(at.node);
    if (s != nullptr && at.name == "scale9Enabled") {
        s->setScale9Enabled(value);
    } else {
        WidgetLoader::handleCheck(at, value);
    }
}

// The two numbers are passed on as they arrive, with no reordering and no range check here; what a
// percent above the current maximum does is decided by Slider.
void SliderLoader::handleInteger(const PropertyTarget& at, int value) {
    auto* s = dynamic_cast<Slider*>(at.node);
    if (s != nullptr && at.name == "percent") {
        s->setPercent(value);
    } else if (s != nullptr && at.name == "maxPercent") {
        s->setMaxPercent(value);
    } else {
        WidgetLoader::handleInteger(at, value);
    }
}

void SliderLoader::handleFloat(const PropertyTarget& at, float value) {
    auto* s = dynamic_cast<Slider*>(at.node);
    if (s != nullptr && at.name == "zoomScale") {
        s->setZoomScale(value);
    } else {
        WidgetLoader::handleFloat(at, value);
    }
}

void SliderLoader::handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) {
    auto* s = dynamic_cast<Slider*>(at.node);
    // This list and the chain of branches below must name the same five properties. A name added
    // only here would end in the last branch and replace the disabled ball's picture.
    const bool known = at.name == "barTexture" || at.name == "progressBarTexture" ||
                       at.name == "ballNormalTexture" || at.name == "ballPressedTexture" ||
                       at.name == "ballDisabledTexture";
    if (s == nullptr || !known) {
        return WidgetLoader::handleSpriteFrame(at, value);
    }
    std::string picture;
    TextureResType type;
    // Resolving once before the branches keeps the confinement check and the sheet loading in one
    // place for all five textures.
    if (value.frame.empty() || !resolveSpriteFrame(value, at.reader, picture, type)) {
        return;
    }
    if (at.name == "barTexture") {
        s->loadBarTexture(picture, type);
    } else if (at.name == "progressBarTexture") {
        s->loadProgressBarTexture(picture, type);
    } else if (at.name == "ballNormalTexture") {
        s->loadSlidBallTextureNormal(picture, type);
    } else if (at.name == "ballPressedTexture") {
        s->loadSlidBallTexturePressed(picture, type);
    } else {
        s->loadSlidBallTextureDisabled(picture, type);
    }
}

RefPtr<Node> ImageViewLoader::createNode(Node*, LayoutReader&) {
    return ImageView::create();
}

void ImageViewLoader::handleCheck(const PropertyTarget& at, bool value) {
    auto* v = dynamic_cast<ImageView*>(at.node);
    if (v != nullptr && at.name == "scale9Enabled") {
        v->setScale9Enabled(value);
    } else {
        WidgetLoader::handleCheck(at, value);
    }
}

void ImageViewLoader::handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) {
    auto* v = dynamic_cast<ImageView*>(at.node);
    if (v == nullptr || at.name != "texture") {
        return WidgetLoader::handleSpriteFrame(at, value);
    }
    std::string picture;
    TextureResType type;
    // A texture that is empty or cannot be resolved leaves the view's present picture alone; the
    // reason has already been reported by resolveSpriteFrame where there is one.
    if (!value.frame.empty() && resolveSpriteFrame(value, at.reader, picture, type)) {
        v->loadTexture(picture, type);
    }
}

RefPtr<Node> SpriteLoader::createNode(Node*, LayoutReader&) {
    return Sprite::create();
}

// Unknown names go directly to NodeLoader because a sprite is not a Widget, so widget checks such
// as "touchEnabled" have no handler on this path.
void SpriteLoader::handleCheck(const PropertyTarget& at, bool value) {
    auto* s = dynamic_cast<Sprite*>(at.node);
    if (s != nullptr && at.name == "flipX") {
        s->setFlippedX(value);
    } else if (s != nullptr && at.name == "flipY") {
        s->setFlippedY(value);
    } else if (s != nullptr && at.name == "additiveBlending") {
        // An unticked box sets Normal explicitly rather than leaving the mode alone, so the
        // layout's value decides in both cases.
        s->setBlendMode(value ? BlendMode::Additive : BlendMode::Normal);
    } else {
        NodeLoader::handleCheck(at, value);
    }
}

void SpriteLoader::handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) {
    auto* s = dynamic_cast<Sprite*>(at.node);
    if (s == nullptr || at.name != "spriteFrame") {
        return NodeLoader::handleSpriteFrame(at, value);
    }
    std::string picture;
    TextureResType type;
    if (!value.frame.empty() && resolveSpriteFrame(value, at.reader, picture, type)) {
        // Sprite gets its picture through the loadPicture helper, with the name and type pair
        // telling it whether to look for a frame or a file.
        loadPicture(*s, picture, type);
    }
}

// Each string is the key a loader is registered under, so changing one breaks the link with
// whatever asks the library for that name. One instance is registered per name; the loader classes
// here add no fields, and what differs between nodes arrives in the PropertyTarget.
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
