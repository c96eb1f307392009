#pragma once

#include "platform/layout/LoaderLibrary.h"
#include "platform/layout/NodeLoader.h"
#include "platform/ui/TextureResType.h"

namespace platform {

// Loaders of the widget classes. Each handles its widget's properties and
// passes the rest to its base (the Widget loader to the Node loader).
//
// Widget: "enabled", "bright", "highlighted", "ignoreContentAdaptWithSize",
// "touchEnabled", "swallowTouches", "propagateTouchEvents" [check];
// "sizeType", "positionType" [labelledInteger: 0 absolute, 1 percent; the
// percent is taken from the size or position already set and the parent's
// size]; "sizePercent", "positionPercent" [point]; "block" [block: the click
// listener].
class WidgetLoader : public NodeLoader {
public:
    static RefPtr<WidgetLoader> create() { return RefPtr<WidgetLoader>(new WidgetLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleLabelledInteger(const PropertyTarget& at, int value) override;
    void handlePoint(const PropertyTarget& at, Vec2 value) override;
    void handleBlock(const PropertyTarget& at, const BlockValue& value) override;
    // "ccControl": a control handler called on a click.
    void handleBlockControl(const PropertyTarget& at, const BlockControlValue& value) override;

protected:
    WidgetLoader() = default;
    // The size percent values refer to: the parent's, or the reader's root container.
    static Size containerSize(const PropertyTarget& at);
};

// Layout: "backgroundColorType" [labelledInteger: 0 none, 1 solid];
// "backgroundColor" [color]; "backgroundColorOpacity" [byte];
// "clippingEnabled" [check].
class LayoutLoader : public WidgetLoader {
public:
    static RefPtr<LayoutLoader> create() { return RefPtr<LayoutLoader>(new LayoutLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleByte(const PropertyTarget& at, std::uint8_t value) override;
    void handleLabelledInteger(const PropertyTarget& at, int value) override;
    void handleColor(const PropertyTarget& at, Color3B value) override;

protected:
    LayoutLoader() = default;
};

// ScrollView: "direction" [labelledInteger: 0 none, 1 vertical, 2 horizontal,
// 3 both]; "innerContainerSize" [size]; "bounceEnabled" [check].
class ScrollViewLoader : public LayoutLoader {
public:
    static RefPtr<ScrollViewLoader> create() {
        return RefPtr<ScrollViewLoader>(new ScrollViewLoader());
    }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleLabelledInteger(const PropertyTarget& at, int value) override;
    void handleSize(const PropertyTarget& at, Size value) override;

protected:
    ScrollViewLoader() = default;
};

// Text: "string" [text or string]; "fontName" [fontName]; "fontSize"
// [scaledFloat]; "textColor" [color]; "textAreaSize" [size];
// "textHorizontalAlignment", "textVerticalAlignment" [labelledInteger:
// 0 left/top, 1 centre, 2 right/bottom]; "touchScaleChangeEnabled",
// "shadowEnabled", "outlineEnabled" [check]; "shadowColor", "outlineColor"
// [color]; "shadowOpacity", "outlineOpacity" [byte]; "shadowOffset" [point];
// "shadowBlurRadius", "outlineSize" [integer].
class TextLoader : public WidgetLoader {
public:
    static RefPtr<TextLoader> create() { return RefPtr<TextLoader>(new TextLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleByte(const PropertyTarget& at, std::uint8_t value) override;
    void handleInteger(const PropertyTarget& at, int value) override;
    void handleLabelledInteger(const PropertyTarget& at, int value) override;
    void handleScaledFloat(const PropertyTarget& at, float value) override;
    void handlePoint(const PropertyTarget& at, Vec2 value) override;
    void handleSize(const PropertyTarget& at, Size value) override;
    void handleColor(const PropertyTarget& at, Color3B value) override;
    void handleFontName(const PropertyTarget& at, const std::string& value) override;
    void handleText(const PropertyTarget& at, const std::string& value) override;
    void handleString(const PropertyTarget& at, const std::string& value) override;

protected:
    TextLoader() = default;
};

// Button: "normalSpriteFrame", "pressedSpriteFrame", "disabledSpriteFrame"
// [spriteFrame]; "scale9Enabled", "pressedActionEnabled" [check];
// "zoomScale" [float]; "titleText" [string or text]; "titleFontName"
// [fontName]; "titleFontSize" [scaledFloat]; "titleColor" [color];
// "titleAnchorPoint" [point].
class ButtonLoader : public WidgetLoader {
public:
    static RefPtr<ButtonLoader> create() { return RefPtr<ButtonLoader>(new ButtonLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleFloat(const PropertyTarget& at, float value) override;
    void handleScaledFloat(const PropertyTarget& at, float value) override;
    void handlePoint(const PropertyTarget& at, Vec2 value) override;
    void handleColor(const PropertyTarget& at, Color3B value) override;
    void handleFontName(const PropertyTarget& at, const std::string& value) override;
    void handleText(const PropertyTarget& at, const std::string& value) override;
    void handleString(const PropertyTarget& at, const std::string& value) override;
    void handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) override;

protected:
    ButtonLoader() = default;
};

// Slider: "barTexture", "progressBarTexture", "ballNormalTexture",
// "ballPressedTexture", "ballDisabledTexture" [spriteFrame]; "percent",
// "maxPercent" [integer]; "zoomScale" [float]; "scale9Enabled" [check].
class SliderLoader : public WidgetLoader {
public:
    static RefPtr<SliderLoader> create() { return RefPtr<SliderLoader>(new SliderLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleInteger(const PropertyTarget& at, int value) override;
    void handleFloat(const PropertyTarget& at, float value) override;
    void handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) override;

protected:
    SliderLoader() = default;
};

// ImageView: "texture" [spriteFrame]; "scale9Enabled" [check].
class ImageViewLoader : public WidgetLoader {
public:
    static RefPtr<ImageViewLoader> create() {
        return RefPtr<ImageViewLoader>(new ImageViewLoader());
    }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) override;

protected:
    ImageViewLoader() = default;
};

// Sprite (a node loader, not a widget): "spriteFrame" [spriteFrame];
// "flipX", "flipY", "additiveBlending" [check].
class SpriteLoader : public NodeLoader {
public:
    static RefPtr<SpriteLoader> create() { return RefPtr<SpriteLoader>(new SpriteLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(const PropertyTarget& at, bool value) override;
    void handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value) override;

protected:
    SpriteLoader() = default;
};

// The picture a sprite-frame value names: a frame of its sheet (the sheet is
// loaded into the frame cache once per read) or an image file. False (and a
// reported problem) when the sheet does not load or a file name leads outside
// the resources.
bool resolveSpriteFrame(const SpriteFrameValue& value, LayoutReader& reader, std::string& name,
                        TextureResType& type);

// Registers "Widget", "Layout", "ScrollView", "Text", "Button", "Slider",
// "ImageView" and "Sprite".
void registerWidgetLoaders(LoaderLibrary& library);

}  // namespace platform
