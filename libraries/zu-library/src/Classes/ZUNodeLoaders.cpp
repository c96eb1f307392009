#include "ZUNodeLoaders.h"

#include <new>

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

void UiTextLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    if (name == "shadowEnabled") {
        shadowEnabled_ = value;
    } else if (name == "outlineEnabled") {
        outlineEnabled_ = value;
    } else {
        ZOrderOverride::handleCheck(node, parent, name, value, reader);
    }
}

void UiTextLoader::handleByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                              LayoutReader& reader) {
    if (name == "shadowOpacity") {
        shadowOpacity_ = value;
    } else if (name == "outlineOpacity") {
        outlineOpacity_ = value;
    } else {
        ZOrderOverride::handleByte(node, parent, name, value, reader);
    }
}

void UiTextLoader::handleInteger(Node* node, Node* parent, const std::string& name, int value,
                                 LayoutReader& reader) {
    auto* text = dynamic_cast<platform::Text*>(node);
    if (name == "shadowBlurRadius") {
        shadowBlurRadius_ = value;
        if (shadowEnabled_ && text != nullptr) {
            text->enableShadow(platform::Color4B(shadowColor_, shadowOpacity_), shadowOffset_,
                               shadowBlurRadius_);
        }
    } else if (name == "outlineSize") {
        outlineSize_ = value;
        if (outlineEnabled_ && text != nullptr) {
            text->enableOutline(platform::Color4B(outlineColor_, outlineOpacity_), outlineSize_);
        }
    } else {
        ZOrderOverride::handleInteger(node, parent, name, value, reader);
    }
}

void UiTextLoader::handlePoint(Node* node, Node* parent, const std::string& name,
                               platform::Vec2 value, LayoutReader& reader) {
    if (name == "shadowOffset") {
        shadowOffset_ = value;
    } else {
        ZOrderOverride::handlePoint(node, parent, name, value, reader);
    }
}

void UiTextLoader::handleColor(Node* node, Node* parent, const std::string& name,
                               platform::Color3B value, LayoutReader& reader) {
    if (name == "shadowColor") {
        shadowColor_ = value;
    } else if (name == "outlineColor") {
        outlineColor_ = value;
    } else {
        ZOrderOverride::handleColor(node, parent, name, value, reader);
    }
}

void UiButtonLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                                 LayoutReader& reader) {
    if (name == "normalSpriteFrameEnabled" || name == "pressedSpriteFrameEnabled" ||
        name == "disabledSpriteFrameEnabled") {
        spriteFrameEnabled_ = value;
    } else {
        ZOrderOverride::handleCheck(node, parent, name, value, reader);
    }
}

void UiButtonLoader::handlePoint(Node* node, Node* parent, const std::string& name,
                                 platform::Vec2 value, LayoutReader& reader) {
    if (name == "capInsetsOrigin") {
        capInsetsOrigin_ = value;
    } else {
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
