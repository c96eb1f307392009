#include "platform/layout/NodeLoader.h"

#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutReader.h"
#include "platform/scene/Node.h"

namespace platform {

RefPtr<Node> NodeLoader::createNode(Node*, LayoutReader&) {
    return Node::create();
}

void NodeLoader::unknownProperty(Node* node, const std::string& name, PropertyKind kind,
                                 LayoutReader& reader) {
    (void)node;
    reader.reportProblem("unknown property \"" + name + "\" of kind " +
                         std::string(propertyKindName(kind)));
}

void NodeLoader::handleCheck(Node* node, Node*, const std::string& name, bool value,
                             LayoutReader& reader) {
    if (name == "visible") {
        node->setVisible(value);
    } else if (name == "cascadeColorEnabled") {
        node->setCascadeColorEnabled(value);
    } else if (name == "cascadeOpacityEnabled") {
        node->setCascadeOpacityEnabled(value);
    } else {
        unknownProperty(node, name, PropertyKind::Check, reader);
    }
}

void NodeLoader::handleByte(Node* node, Node*, const std::string& name, std::uint8_t value,
                            LayoutReader& reader) {
    if (name == "opacity") {
        node->setOpacity(value);
    } else {
        unknownProperty(node, name, PropertyKind::Byte, reader);
    }
}

void NodeLoader::handleInteger(Node* node, Node*, const std::string& name, int value,
                               LayoutReader& reader) {
    if (name == "tag") {
        node->setTag(value);
    } else if (name == "localZOrder") {
        node->setLocalZOrder(value);
    } else {
        unknownProperty(node, name, PropertyKind::Integer, reader);
    }
}

void NodeLoader::handleLabelledInteger(Node* node, Node*, const std::string& name, int,
                                       LayoutReader& reader) {
    unknownProperty(node, name, PropertyKind::LabelledInteger, reader);
}

void NodeLoader::handleFloat(Node* node, Node*, const std::string& name, float value,
                             LayoutReader& reader) {
    if (name == "rotation") {
        node->setRotation(value);
    } else {
        unknownProperty(node, name, PropertyKind::Float, reader);
    }
}

void NodeLoader::handleScaledFloat(Node* node, Node*, const std::string& name, float,
                                   LayoutReader& reader) {
    unknownProperty(node, name, PropertyKind::ScaledFloat, reader);
}

void NodeLoader::handlePoint(Node* node, Node*, const std::string& name, Vec2 value,
                             LayoutReader& reader) {
    if (name == "position") {
        node->setPosition(value);
    } else if (name == "anchorPoint") {
        node->setAnchorPoint(value);
    } else if (name == "scale") {
        node->setScaleX(value.x);
        node->setScaleY(value.y);
    } else if (name == "normalizedPosition") {
        node->setNormalizedPosition(value);
    } else {
        unknownProperty(node, name, PropertyKind::Point, reader);
    }
}

void NodeLoader::handleSize(Node* node, Node*, const std::string& name, Size value,
                            LayoutReader& reader) {
    if (name == "contentSize") {
        node->setContentSize(value);
    } else {
        unknownProperty(node, name, PropertyKind::Size, reader);
    }
}

void NodeLoader::handleColor(Node* node, Node*, const std::string& name, Color3B value,
                             LayoutReader& reader) {
    if (name == "color") {
        node->setColor(value);
    } else {
        unknownProperty(node, name, PropertyKind::Color, reader);
    }
}

void NodeLoader::handleFontName(Node* node, Node*, const std::string& name, const std::string&,
                                LayoutReader& reader) {
    unknownProperty(node, name, PropertyKind::FontName, reader);
}

void NodeLoader::handleText(Node* node, Node*, const std::string& name, const std::string&,
                            LayoutReader& reader) {
    unknownProperty(node, name, PropertyKind::Text, reader);
}

void NodeLoader::handleString(Node* node, Node*, const std::string& name, const std::string& value,
                              LayoutReader& reader) {
    if (name == "name") {
        node->setName(value);
    } else {
        unknownProperty(node, name, PropertyKind::String, reader);
    }
}

void NodeLoader::handleSpriteFrame(Node* node, Node*, const std::string& name,
                                   const SpriteFrameValue&, LayoutReader& reader) {
    unknownProperty(node, name, PropertyKind::SpriteFrame, reader);
}

void NodeLoader::handleBlock(Node* node, Node*, const std::string& name, const BlockValue&,
                             LayoutReader& reader) {
    unknownProperty(node, name, PropertyKind::Block, reader);
}

void NodeLoader::handleBlockControl(Node* node, Node*, const std::string& name,
                                    const BlockControlValue&, LayoutReader& reader) {
    unknownProperty(node, name, PropertyKind::BlockControl, reader);
}

}  // namespace platform
