#pragma once

#include "platform/layout/LoaderLibrary.h"
#include "platform/layout/NodeLoader.h"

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
    static RefPtr<ScrollViewLoader> create() { return RefPtr<ScrollViewLoader>(new ScrollViewLoader()); }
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

// Registers "Widget", "Layout" and "ScrollView".
void registerWidgetLoaders(LoaderLibrary& library);

}  // namespace platform
