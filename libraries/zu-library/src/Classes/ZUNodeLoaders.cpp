#include "ZUNodeLoaders.h"

#include <cctype>
#include <new>
#include <string>

#include "ZUButton.h"
#include "platform/layout/LayoutReader.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

namespace zu {

using platform::LayoutReader;
using platform::Node;
using platform::RefPtr;

// The constructors are protected, so each factory names its own class.
RefPtr<NodeV3Loader> NodeV3Loader::loader() {
    return RefPtr<NodeV3Loader>(new (std::nothrow) NodeV3Loader());
}
RefPtr<UiWidgetLoader> UiWidgetLoader::loader() {
    return RefPtr<UiWidgetLoader>(new (std::nothrow) UiWidgetLoader());
}
RefPtr<UiLayoutLoader> UiLayoutLoader::loader() {
    return RefPtr<UiLayoutLoader>(new (std::nothrow) UiLayoutLoader());
}
RefPtr<UiScrollViewLoader> UiScrollViewLoader::loader() {
    return RefPtr<UiScrollViewLoader>(new (std::nothrow) UiScrollViewLoader());
}
RefPtr<UiTextLoader> UiTextLoader::loader() {
    return RefPtr<UiTextLoader>(new (std::nothrow) UiTextLoader());
}
RefPtr<UiButtonLoader> UiButtonLoader::loader() {
    return RefPtr<UiButtonLoader>(new (std::nothrow) UiButtonLoader());
}
RefPtr<ButtonLoader> ButtonLoader::loader() {
    return RefPtr<ButtonLoader>(new (std::nothrow) ButtonLoader());
}

RefPtr<Node> UiLayoutLoader::createNode(Node*, LayoutReader&) {
    auto layout = platform::Layout::create();
    layout->setBackGroundColorType(platform::Layout::BackGroundColorType::Solid);
    return layout;
}

namespace detail {

bool TextEffects::is(const std::string& name, const char* plain) const {
    if (!title_)
        return name == plain;
    // "titleShadowEnabled" for "shadowEnabled".
    return name.size() == std::char_traits<char>::length(plain) + 5 &&
           name.compare(0, 5, "title") == 0 && name[5] == std::toupper(plain[0]) &&
           name.compare(6, std::string::npos, plain + 1) == 0;
}

bool TextEffects::takeCheck(const std::string& name, bool value) {
    if (is(name, "shadowEnabled")) {
        shadowEnabled_ = value;
        return true;
    }
    if (is(name, "outlineEnabled")) {
        outlineEnabled_ = value;
        return true;
    }
    return false;
}

bool TextEffects::takeByte(const std::string& name, std::uint8_t value) {
    if (is(name, "shadowOpacity")) {
        shadowOpacity_ = value;
        return true;
    }
    if (is(name, "outlineOpacity")) {
        outlineOpacity_ = value;
        return true;
    }
    return false;
}

bool TextEffects::takeColor(const std::string& name, platform::Color3B value) {
    if (is(name, "shadowColor")) {
        shadowColor_ = value;
        return true;
    }
    if (is(name, "outlineColor")) {
        outlineColor_ = value;
        return true;
    }
    return false;
}

bool TextEffects::takePoint(const std::string& name, platform::Vec2 value) {
    if (is(name, "shadowOffset")) {
        shadowOffset_ = value;
        return true;
    }
    return false;
}

bool TextEffects::takeInteger(const std::string& name, int value, platform::Text* text,
                              platform::Label* label) {
    if (is(name, "shadowBlurRadius")) {
        if (!shadowEnabled_)
            return true;
        const platform::Color4B colour(shadowColor_, shadowOpacity_);
        if (text != nullptr)
            text->enableShadow(colour, shadowOffset_, value);
        if (label != nullptr)
            label->enableShadow(colour, shadowOffset_, value);
        return true;
    }
    if (is(name, "outlineSize")) {
        if (!outlineEnabled_)
            return true;
        const platform::Color4B colour(outlineColor_, outlineOpacity_);
        if (text != nullptr)
            text->enableOutline(colour, value);
        if (label != nullptr)
            label->enableOutline(colour, value);
        return true;
    }
    return false;
}

}  // namespace detail

void UiTextLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    if (!effects_.takeCheck(name, value))
        ZOrderOverride::handleCheck(node, parent, name, value, reader);
}

void UiTextLoader::handleByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                              LayoutReader& reader) {
    if (!effects_.takeByte(name, value))
        ZOrderOverride::handleByte(node, parent, name, value, reader);
}

void UiTextLoader::handleInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) {
    if (!effects_.takeInteger(name, value, dynamic_cast<platform::Text*>(node), nullptr)) {
        ZOrderOverride::handleInteger(node, parent, name, value, reader);
    }
}

void UiTextLoader::handlePoint(Node* node, Node* parent, const std::string& name,
                               platform::Vec2 value, LayoutReader& reader) {
    if (!effects_.takePoint(name, value))
        ZOrderOverride::handlePoint(node, parent, name, value, reader);
}

void UiTextLoader::handleColor(Node* node, Node* parent, const std::string& name,
                               platform::Color3B value, LayoutReader& reader) {
    if (!effects_.takeColor(name, value))
        ZOrderOverride::handleColor(node, parent, name, value, reader);
}

void UiButtonLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                                 LayoutReader& reader) {
    if (name == "normalSpriteFrameEnabled" || name == "pressedSpriteFrameEnabled" ||
        name == "disabledSpriteFrameEnabled") {
        spriteFrameEnabled_ = value;
    } else if (!titleEffects_.takeCheck(name, value)) {
        ZOrderOverride::handleCheck(node, parent, name, value, reader);
    }
}

namespace {

platform::Label* titleOf(Node* node) {
    auto* button = dynamic_cast<platform::Button*>(node);
    return button ? button->getTitleRenderer() : nullptr;
}

}  // namespace

void UiButtonLoader::handleByte(Node* node, Node* parent, const std::string& name,
                                std::uint8_t value, LayoutReader& reader) {
    if (!titleEffects_.takeByte(name, value))
        ZOrderOverride::handleByte(node, parent, name, value, reader);
}

void UiButtonLoader::handleInteger(Node* node, Node* parent, const std::string& name, int value,
                                   LayoutReader& reader) {
    if (!titleEffects_.takeInteger(name, value, nullptr, titleOf(node))) {
        ZOrderOverride::handleInteger(node, parent, name, value, reader);
    }
}

void UiButtonLoader::handleColor(Node* node, Node* parent, const std::string& name,
                                 platform::Color3B value, LayoutReader& reader) {
    if (!titleEffects_.takeColor(name, value))
        ZOrderOverride::handleColor(node, parent, name, value, reader);
}

void UiButtonLoader::handlePoint(Node* node, Node* parent, const std::string& name,
                                 platform::Vec2 value, LayoutReader& reader) {
    if (name == "capInsetsOrigin") {
        capInsetsOrigin_ = value;
    } else if (!titleEffects_.takePoint(name, value)) {
        ZOrderOverride::handlePoint(node, parent, name, value, reader);
    }
}

void UiButtonLoader::handleSize(Node* node, Node* parent, const std::string& name,
                                platform::Size value, LayoutReader& reader) {
    auto* button = dynamic_cast<platform::Button*>(node);
    if (button != nullptr && name == "capInsetsSize") {
        button->setCapInsets({capInsetsOrigin_, value});
    } else {
        ZOrderOverride::handleSize(node, parent, name, value, reader);
    }
}

void UiButtonLoader::handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                                       const platform::SpriteFrameValue& value,
                                       LayoutReader& reader) {
    auto* button = dynamic_cast<platform::Button*>(node);
    const bool normal = name == "normalSpriteFrame";
    const bool pressed = name == "pressedSpriteFrame";
    const bool disabled = name == "disabledSpriteFrame";
    if (button == nullptr || !(normal || pressed || disabled)) {
        return ZOrderOverride::handleSpriteFrame(node, parent, name, value, reader);
    }
    // The editor keeps a picture's name after its state was switched off.
    if (!spriteFrameEnabled_ || value.frame.empty())
        return;
    std::string picture;
    platform::TextureResType kind;
    if (!platform::resolveSpriteFrame(value, reader, picture, kind))
        return;
    textureName_ = picture;
    textureKind_ = kind;
    bool loaded = false;
    if (normal) {
        button->loadTextureNormal(picture, kind);
        loaded = button->isNormalTextureLoaded();
    } else if (pressed) {
        button->loadTexturePressed(picture, kind);
        loaded = button->isPressedTextureLoaded();
    } else {
        button->loadTextureDisabled(picture, kind);
        loaded = button->isDisabledTextureLoaded();
    }
    if (!loaded)
        reader.reportProblem("picture \"" + picture + "\" of " + name + " does not load");
}

RefPtr<Node> ButtonLoader::createNode(Node*, LayoutReader&) {
    return detail::ButtonEx::create();
}

void ButtonLoader::handleFloat(Node* node, Node* parent, const std::string& name, float value,
                               LayoutReader& reader) {
    auto* button = dynamic_cast<detail::ButtonEx*>(node);
    if (button != nullptr && name == "pressedSpriteFrameBrightness") {
        button->pressedStateBrightness(value);
    } else {
        UiButtonLoader::handleFloat(node, parent, name, value, reader);
    }
}

void registerLoaders(platform::LoaderLibrary& library) {
    platform::registerWidgetLoaders(library);
    auto add = [&library](const char* name, platform::NodeLoader* loader) {
        if (loader != nullptr)
            library.registerLoader(name, loader);
    };
    add("Widget", UiWidgetLoader::loader());
    add("Layout", UiLayoutLoader::loader());
    auto scroll = UiScrollViewLoader::loader();
    add("ScrollView", scroll);
    add("UIScrollView", scroll);
    add("Text", UiTextLoader::loader());
    add("Button", UiButtonLoader::loader());
    add("ButtonEx", ButtonLoader::loader());
}

}  // namespace zu
