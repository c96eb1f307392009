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
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleLabelledInteger(Node* node, Node* parent, const std::string& name, int value,
                               LayoutReader& reader) override;
    void handlePoint(Node* node, Node* parent, const std::string& name, Vec2 value,
                     LayoutReader& reader) override;
    void handleBlock(Node* node, Node* parent, const std::string& name, const BlockValue& value,
                     LayoutReader& reader) override;

protected:
    WidgetLoader() = default;
    // The size percent values refer to: the parent's, or the reader's root container.
    static Size containerSize(Node* parent, LayoutReader& reader);
};

// Layout: "backgroundColorType" [labelledInteger: 0 none, 1 solid];
// "backgroundColor" [color]; "backgroundColorOpacity" [byte];
// "clippingEnabled" [check].
class LayoutLoader : public WidgetLoader {
public:
    static RefPtr<LayoutLoader> create() { return RefPtr<LayoutLoader>(new LayoutLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                    LayoutReader& reader) override;
    void handleLabelledInteger(Node* node, Node* parent, const std::string& name, int value,
                               LayoutReader& reader) override;
    void handleColor(Node* node, Node* parent, const std::string& name, Color3B value,
                     LayoutReader& reader) override;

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
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleLabelledInteger(Node* node, Node* parent, const std::string& name, int value,
                               LayoutReader& reader) override;
    void handleSize(Node* node, Node* parent, const std::string& name, Size value,
                    LayoutReader& reader) override;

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
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                    LayoutReader& reader) override;
    void handleInteger(Node* node, Node* parent, const std::string& name, int value,
                       LayoutReader& reader) override;
    void handleLabelledInteger(Node* node, Node* parent, const std::string& name, int value,
                               LayoutReader& reader) override;
    void handleScaledFloat(Node* node, Node* parent, const std::string& name, float value,
                           LayoutReader& reader) override;
    void handlePoint(Node* node, Node* parent, const std::string& name, Vec2 value,
                     LayoutReader& reader) override;
    void handleSize(Node* node, Node* parent, const std::string& name, Size value,
                    LayoutReader& reader) override;
    void handleColor(Node* node, Node* parent, const std::string& name, Color3B value,
                     LayoutReader& reader) override;
    void handleFontName(Node* node, Node* parent, const std::string& name, const std::string& value,
                        LayoutReader& reader) override;
    void handleText(Node* node, Node* parent, const std::string& name, const std::string& value,
                    LayoutReader& reader) override;
    void handleString(Node* node, Node* parent, const std::string& name, const std::string& value,
                      LayoutReader& reader) override;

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
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleFloat(Node* node, Node* parent, const std::string& name, float value,
                     LayoutReader& reader) override;
    void handleScaledFloat(Node* node, Node* parent, const std::string& name, float value,
                           LayoutReader& reader) override;
    void handlePoint(Node* node, Node* parent, const std::string& name, Vec2 value,
                     LayoutReader& reader) override;
    void handleColor(Node* node, Node* parent, const std::string& name, Color3B value,
                     LayoutReader& reader) override;
    void handleFontName(Node* node, Node* parent, const std::string& name, const std::string& value,
                        LayoutReader& reader) override;
    void handleText(Node* node, Node* parent, const std::string& name, const std::string& value,
                    LayoutReader& reader) override;
    void handleString(Node* node, Node* parent, const std::string& name, const std::string& value,
                      LayoutReader& reader) override;
    void handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                           const SpriteFrameValue& value, LayoutReader& reader) override;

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
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleInteger(Node* node, Node* parent, const std::string& name, int value,
                       LayoutReader& reader) override;
    void handleFloat(Node* node, Node* parent, const std::string& name, float value,
                     LayoutReader& reader) override;
    void handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                           const SpriteFrameValue& value, LayoutReader& reader) override;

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
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                           const SpriteFrameValue& value, LayoutReader& reader) override;

protected:
    ImageViewLoader() = default;
};

// Sprite (a node loader, not a widget): "spriteFrame" [spriteFrame];
// "flipX", "flipY", "additiveBlending" [check].
class SpriteLoader : public NodeLoader {
public:
    static RefPtr<SpriteLoader> create() { return RefPtr<SpriteLoader>(new SpriteLoader()); }
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                     LayoutReader& reader) override;
    void handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                           const SpriteFrameValue& value, LayoutReader& reader) override;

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
