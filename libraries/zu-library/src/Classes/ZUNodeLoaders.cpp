/*
 * Applies layout properties to nodes and gives each kind of node its loader. A handler first tries
 * the names it knows; any other name goes to ZOrderOverride, which picks out its own two and hands
 * the rest to the platform's loader. Some properties act at once, while others are kept in the
 * loader until a later one triggers them, so the order of the calls decides the result. The kept
 * state is not cleared between nodes. The registration at the end ties the loaders to the class
 * names used in layouts.
 */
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
    // Set at creation, before the property handlers get the node.
    layout->setBackGroundColorType(platform::Layout::BackGroundColorType::Solid);
    return layout;
}

namespace detail {

// Matches a property name without building a string. A title name must be five characters longer
// than the plain one, start with "title", and have the plain name's first letter in upper case:
// "outlineSize" has 11 characters, "titleOutlineSize" 16. The length test runs first, so index 5
// exists when it is read; `plain` must not be empty.
bool TextEffects::is(const std::string& name, const char* plain) const {
    if (!title_) {
        return name == plain;
    }
    // "titleShadowEnabled" for "shadowEnabled".
    return name.size() == std::char_traits<char>::length(plain) + 5 &&
           name.compare(0, 5, "title") == 0 && name[5] == std::toupper(plain[0]) &&
           name.compare(6, std::string::npos, plain + 1) == 0;
}

// Keeps the flag without touching a node; takeInteger reads it when the matching size or radius
// arrives.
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

// Both opacities start at 0, so an effect whose opacity has not arrived before its trigger is
// enabled with opacity 0.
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

// Applies an effect with the values gathered so far. Text loaders pass `text` and button loaders
// `label`, with null for the other; a null target is skipped, yet the name still counts as taken.
bool TextEffects::takeInteger(const std::string& name, int value, platform::Text* text,
                              platform::Label* label) {
    if (is(name, "shadowBlurRadius")) {
        // A clear flag still takes the name, so it does not travel on to loaders that would report
        // it as unknown. An effect the node already has is left as it is.
        if (!shadowEnabled_) {
            return true;
        }
        // Colour, opacity and offset are read at this moment. One that arrives later changes
        // nothing here and waits for the next trigger, which may belong to another node.
        const platform::Color4B colour(shadowColor_, shadowOpacity_);
        if (text != nullptr) {
            text->enableShadow(colour, shadowOffset_, value);
        }
        if (label != nullptr) {
            label->enableShadow(colour, shadowOffset_, value);
        }
        return true;
    }
    if (is(name, "outlineSize")) {
        if (!outlineEnabled_) {
            return true;
        }
        const platform::Color4B colour(outlineColor_, outlineOpacity_);
        if (text != nullptr) {
            text->enableOutline(colour, value);
        }
        if (label != nullptr) {
            label->enableOutline(colour, value);
        }
        return true;
    }
    return false;
}

}  // namespace detail

void UiTextLoader::handleCheck(const platform::PropertyTarget& at, bool value) {
    if (!effects_.takeCheck(at.name, value)) {
        ZOrderOverride::handleCheck(at, value);
    }
}

void UiTextLoader::handleByte(const platform::PropertyTarget& at, std::uint8_t value) {
    if (!effects_.takeByte(at.name, value)) {
        ZOrderOverride::handleByte(at, value);
    }
}

void UiTextLoader::handleInteger(const platform::PropertyTarget& at, int value) {
    // The cast gives null for a node that is not a Text; the effect names are then taken without
    // effect.
    if (!effects_.takeInteger(at.name, value, dynamic_cast<platform::Text*>(at.node), nullptr)) {
        ZOrderOverride::handleInteger(at, value);
    }
}

void UiTextLoader::handlePoint(const platform::PropertyTarget& at, platform::Vec2 value) {
    if (!effects_.takePoint(at.name, value)) {
        ZOrderOverride::handlePoint(at, value);
    }
}

void UiTextLoader::handleColor(const platform::PropertyTarget& at, platform::Color3B value) {
    if (!effects_.takeColor(at.name, value)) {
        ZOrderOverride::handleColor(at, value);
    }
}

void UiButtonLoader::handleCheck(const platform::PropertyTarget& at, bool value) {
    // The last flag read wins for all three states. With normal enabled, normal picture, pressed
    // disabled, pressed picture, in that order, the first picture loads and the second is skipped.
    if (at.name == "normalSpriteFrameEnabled" || at.name == "pressedSpriteFrameEnabled" ||
        at.name == "disabledSpriteFrameEnabled") {
        spriteFrameEnabled_ = value;
    } else if (!titleEffects_.takeCheck(at.name, value)) {
        ZOrderOverride::handleCheck(at, value);
    }
}

namespace {

// Null when the node is not a button, which takeInteger accepts.
platform::Label* titleOf(Node* node) {
    auto* button = dynamic_cast<platform::Button*>(node);
    return button ? button->getTitleRenderer() : nullptr;
}

}  // namespace

void UiButtonLoader::handleByte(const platform::PropertyTarget& at, std::uint8_t value) {
    if (!titleEffects_.takeByte(at.name, value)) {
        ZOrderOverride::handleByte(at, value);
    }
}

void UiButtonLoader::handleInteger(const platform::PropertyTarget& at, int value) {
    if (!titleEffects_.takeInteger(at.name, value, nullptr, titleOf(at.node))) {
        ZOrderOverride::handleInteger(at, value);
    }
}

void UiButtonLoader::handleColor(const platform::PropertyTarget& at, platform::Color3B value) {
    if (!titleEffects_.takeColor(at.name, value)) {
        ZOrderOverride::handleColor(at, value);
    }
}

void UiButtonLoader::handlePoint(const platform::PropertyTarget& at, platform::Vec2 value) {
    // Only remembered here, because the button takes its insets as one whole rectangle.
    if (at.name == "capInsetsOrigin") {
        capInsetsOrigin_ = value;
    } else if (!titleEffects_.takePoint(at.name, value)) {
        ZOrderOverride::handlePoint(at, value);
    }
}

void UiButtonLoader::handleSize(const platform::PropertyTarget& at, platform::Size value) {
    auto* button = dynamic_cast<platform::Button*>(at.node);
    if (button != nullptr && at.name == "capInsetsSize") {
        // Origin (10, 12) followed by size (20, 16) gives the rectangle at (10, 12), 20 wide and
        // 16 high. The origin must come first, or the one kept from before is used.
        button->setCapInsets({capInsetsOrigin_, value});
    } else {
        ZOrderOverride::handleSize(at, value);
    }
}

void UiButtonLoader::handleSpriteFrame(const platform::PropertyTarget& at,
                                       const platform::SpriteFrameValue& value) {
    auto* button = dynamic_cast<platform::Button*>(at.node);
    const bool normal = at.name == "normalSpriteFrame";
    const bool pressed = at.name == "pressedSpriteFrame";
    const bool disabled = at.name == "disabledSpriteFrame";
    if (button == nullptr || !(normal || pressed || disabled)) {
        return ZOrderOverride::handleSpriteFrame(at, value);
    }
    // The editor keeps a picture's at.name after its state was switched off.
    if (!spriteFrameEnabled_ || value.frame.empty()) {
        // The property counts as handled, and the button keeps the picture it had.
        return;
    }
    std::string picture;
    platform::TextureResType kind;
    // When the value cannot be resolved, neither the button nor the remembered picture changes.
    if (!platform::resolveSpriteFrame(value, at.reader, picture, kind)) {
        return;
    }
    // Recorded before loading, so the getters name this picture even when the load below fails.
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
    // Success is read back from the button for the state just loaded; a failure is reported and
    // reading goes on.
    if (!loaded) {
        at.reader.reportProblem("picture \"" + picture + "\" of " + at.name + " does not load");
    }
}

RefPtr<Node> ButtonLoader::createNode(Node*, LayoutReader&) {
    return ButtonEx::create();
}

void ButtonLoader::handleFloat(const platform::PropertyTarget& at, float value) {
    // Any other node or name falls through to the plain button's handling.
    auto* button = dynamic_cast<ButtonEx*>(at.node);
    if (button != nullptr && at.name == "pressedSpriteFrameBrightness") {
        button->pressedStateBrightness(value);
    } else {
        UiButtonLoader::handleFloat(at, value);
    }
}

void registerLoaders(platform::LoaderLibrary& library) {
    platform::registerWidgetLoaders(library);
    // Skips a loader that could not be allocated. The pointer comes from a temporary RefPtr that
    // dies at the end of the calling statement, so the library has to take its own reference
    // inside registerLoader.
    auto add = [&library](const char* name, platform::NodeLoader* loader) {
        if (loader != nullptr) {
            library.registerLoader(name, loader);
        }
    };
    add("Widget", UiWidgetLoader::loader());
    add("Layout", UiLayoutLoader::loader());
    // One instance serves both names, so a z-order flag set under one also holds under the other.
    auto scroll = UiScrollViewLoader::loader();
    add("ScrollView", scroll);
    add("UIScrollView", scroll);
    add("Text", UiTextLoader::loader());
    add("Button", UiButtonLoader::loader());
    add("ButtonEx", ButtonLoader::loader());
}

}  // namespace zu
