#include "platform/ui/WidgetLoaders.h"

#include "platform/layout/LayoutReader.h"
#include "platform/ui/ScrollView.h"

namespace platform {

Size WidgetLoader::containerSize(Node* parent, LayoutReader& reader) {
    return parent ? parent->getContentSize() : reader.getRootContainerSize();
}

RefPtr<Node> WidgetLoader::createNode(Node*, LayoutReader&) { return Widget::create(); }

void WidgetLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    auto* w = dynamic_cast<Widget*>(node);
    if (w == nullptr) return NodeLoader::handleCheck(node, parent, name, value, reader);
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
    if (w == nullptr) return NodeLoader::handleLabelledInteger(node, parent, name, value, reader);
    const Size container = containerSize(parent, reader);
    if (name == "sizeType") {
        w->setSizeType(value == 1 ? Widget::SizeType::Percent : Widget::SizeType::Absolute);
        if (value == 1 && container.width > 0 && container.height > 0) {
            const Size s = w->getContentSize();
            w->setSizePercent({s.width / container.width, s.height / container.height});
        }
    } else if (name == "positionType") {
        w->setPositionType(value == 1 ? Widget::PositionType::Percent : Widget::PositionType::Absolute);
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
        if (value.click) w->addClickEventListener(value.click);
    } else {
        NodeLoader::handleBlock(node, parent, name, value, reader);
    }
}

RefPtr<Node> LayoutLoader::createNode(Node*, LayoutReader&) { return Layout::create(); }

void LayoutLoader::handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                               LayoutReader& reader) {
    auto* l = dynamic_cast<Layout*>(node);
    if (l != nullptr && name == "clippingEnabled") {
        l->setClippingEnabled(value);
    } else {
        WidgetLoader::handleCheck(node, parent, name, value, reader);
    }
}

void LayoutLoader::handleByte(Node* node, Node* parent, const std::string& name,
                              std::uint8_t value, LayoutReader& reader) {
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

RefPtr<Node> ScrollViewLoader::createNode(Node*, LayoutReader&) { return ScrollView::create(); }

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

void registerWidgetLoaders(LoaderLibrary& library) {
    library.registerLoader("Widget", WidgetLoader::create());
    library.registerLoader("Layout", LayoutLoader::create());
    library.registerLoader("ScrollView", ScrollViewLoader::create());
}

}  // namespace platform
