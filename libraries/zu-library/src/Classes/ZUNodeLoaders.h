#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/layout/LoaderLibrary.h"
#include "platform/scene/Node.h"
#include "platform/text/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextureResType.h"
#include "platform/ui/WidgetLoaders.h"

namespace zu {

namespace detail {

// "localZOrderOverridden" [check] arms the loader; "localZOrder" [integer]
// then sets the node's z-order, and is ignored while the loader is unarmed,
// since the layout editor writes a z-order for every node, set or not.
template <class Base>
class ZOrderOverride : public Base {
public:
    void handleCheck(const platform::PropertyTarget& at, bool value) override {
        if (at.name == "localZOrderOverridden") {
            zOrderOverridden_ = value;
        } else {
            Base::handleCheck(at, value);
        }
    }
    void handleInteger(const platform::PropertyTarget& at, int value) override {
        if (at.name == "localZOrder") {
            if (zOrderOverridden_) {
                at.node->setLocalZOrder(value);
            }
        } else {
            Base::handleInteger(at, value);
        }
    }

protected:
    ZOrderOverride() = default;
    bool zOrderOverridden_ = false;
};

// Shadow and outline gathered property by property: the flag, colour,
// opacity and offset are kept, and the property the editor writes last for
// each ("shadowBlurRadius", "outlineSize") applies them when the flag is set.
// A button's title uses the same names behind "title" ("titleShadowEnabled").
class TextEffects {
public:
    explicit TextEffects(bool title) : title_(title) {}

    // Each answers whether the name was one of its own.
    bool takeCheck(const std::string& name, bool value);
    bool takeByte(const std::string& name, std::uint8_t value);
    bool takeColor(const std::string& name, platform::Color3B value);
    bool takePoint(const std::string& name, platform::Vec2 value);
    // `label` may be null (the property is still taken).
    bool takeInteger(const std::string& name, int value, platform::Text* text,
                     platform::Label* label);

private:
    bool is(const std::string& name, const char* plain) const;

    bool title_;
    bool shadowEnabled_ = false;
    platform::Color3B shadowColor_ = platform::Color3B::kBlack;
    std::uint8_t shadowOpacity_ = 0;
    platform::Vec2 shadowOffset_;
    bool outlineEnabled_ = false;
    platform::Color3B outlineColor_ = platform::Color3B::kBlack;
    std::uint8_t outlineOpacity_ = 0;
};

}  // namespace detail

// The library's loaders. Each knows the properties below, passes every other
// name on to the platform's loader of the same widget and so on down to the
// node loader, which reports what nobody knew. State kept by a loader (flags,
// colours, the last picture) carries from one property to the next, also
// across the nodes of one read, so properties act in the order the file
// stores them. `loader()` returns null when memory runs out.

// A plain node; the z-order override.
class NodeV3Loader : public detail::ZOrderOverride<platform::NodeLoader> {
public:
    static platform::RefPtr<NodeV3Loader> loader();

protected:
    NodeV3Loader() = default;
};

// A plain widget.
class UiWidgetLoader : public detail::ZOrderOverride<platform::WidgetLoader> {
public:
    static platform::RefPtr<UiWidgetLoader> loader();

protected:
    UiWidgetLoader() = default;
};

// A layout whose background is a solid colour.
class UiLayoutLoader : public detail::ZOrderOverride<platform::LayoutLoader> {
public:
    static platform::RefPtr<UiLayoutLoader> loader();
    platform::RefPtr<platform::Node> createNode(platform::Node* parent,
                                                platform::LayoutReader& reader) override;

protected:
    UiLayoutLoader() = default;
};

// The platform's scroll view with its scrolling properties.
class UiScrollViewLoader : public detail::ZOrderOverride<platform::ScrollViewLoader> {
public:
    static platform::RefPtr<UiScrollViewLoader> loader();

protected:
    UiScrollViewLoader() = default;
};

// A text. Shadow and outline are gathered in the loader and applied by the
// property the editor writes last for each: "shadowEnabled" [check],
// "shadowColor" [color], "shadowOpacity" [byte], "shadowOffset" [point], then
// "shadowBlurRadius" [integer] enables the shadow when the flag is set;
// "outlineEnabled", "outlineColor", "outlineOpacity", then "outlineSize"
// [integer] likewise for the outline.
class UiTextLoader : public detail::ZOrderOverride<platform::TextLoader> {
public:
    static platform::RefPtr<UiTextLoader> loader();

    void handleCheck(const platform::PropertyTarget& at, bool value) override;
    void handleByte(const platform::PropertyTarget& at, std::uint8_t value) override;
    void handleInteger(const platform::PropertyTarget& at, int value) override;
    void handlePoint(const platform::PropertyTarget& at, platform::Vec2 value) override;
    void handleColor(const platform::PropertyTarget& at, platform::Color3B value) override;

protected:
    UiTextLoader() = default;

private:
    detail::TextEffects effects_{false};
};

// A button. "normalSpriteFrameEnabled", "pressedSpriteFrameEnabled",
// "disabledSpriteFrameEnabled" [check] all set the one picture flag; while it
// is clear, "normalSpriteFrame", "pressedSpriteFrame", "disabledSpriteFrame"
// [spriteFrame] are ignored. "capInsetsOrigin" [point] and then
// "capInsetsSize" [size] give the centre of the nine-slice pictures (points,
// from the picture's top-left corner). The title takes a shadow and an
// outline as a text does, under "titleShadowEnabled", "titleShadowColor",
// "titleShadowOpacity", "titleShadowOffset", "titleShadowBlurRadius",
// "titleOutlineEnabled", "titleOutlineColor", "titleOutlineOpacity" and
// "titleOutlineSize".
class UiButtonLoader : public detail::ZOrderOverride<platform::ButtonLoader> {
public:
    static platform::RefPtr<UiButtonLoader> loader();

    void handleCheck(const platform::PropertyTarget& at, bool value) override;
    void handleByte(const platform::PropertyTarget& at, std::uint8_t value) override;
    void handleInteger(const platform::PropertyTarget& at, int value) override;
    void handleColor(const platform::PropertyTarget& at, platform::Color3B value) override;
    void handlePoint(const platform::PropertyTarget& at, platform::Vec2 value) override;
    void handleSize(const platform::PropertyTarget& at, platform::Size value) override;
    void handleSpriteFrame(const platform::PropertyTarget& at,
                           const platform::SpriteFrameValue& value) override;

    // The picture the last sprite-frame property loaded: a frame name of the
    // frame cache (Plist) or an image file (Local).
    const std::string& getTextureName() const { return textureName_; }
    platform::TextureResType getTextureKind() const { return textureKind_; }

protected:
    UiButtonLoader() = default;

private:
    bool spriteFrameEnabled_ = false;
    std::string textureName_;
    platform::TextureResType textureKind_ = platform::TextureResType::Local;
    platform::Vec2 capInsetsOrigin_;
    detail::TextEffects titleEffects_{true};
};

// A zu::ButtonEx; adds "pressedSpriteFrameBrightness" [float].
class ButtonLoader : public UiButtonLoader {
public:
    static platform::RefPtr<ButtonLoader> loader();
    platform::RefPtr<platform::Node> createNode(platform::Node* parent,
                                                platform::LayoutReader& reader) override;
    void handleFloat(const platform::PropertyTarget& at, float value) override;

protected:
    ButtonLoader() = default;
};

// The platform's widget loaders, then the library's under "Widget",
// "Layout", "ScrollView" and "UIScrollView", "Text", "Button" and "ButtonEx".
void registerLoaders(platform::LoaderLibrary& library);

}  // namespace zu
