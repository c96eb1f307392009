/*
 * Applies the properties common to all nodes, as the last stop of a loader chain. Each handler
 * compares the property's name with the ones it knows for its value kind and calls the matching
 * setter on the node. Any other name ends in unknownProperty, which reports it to the reader, so
 * an unknown property never stops the read.
 */
#include "platform/layout/NodeLoader.h"

#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutReader.h"
#include "platform/scene/Node.h"

namespace platform {

// Neither argument is used: the new node is returned without being added to the parent.
RefPtr<Node> NodeLoader::createNode(Node*, LayoutReader&) {
    return Node::create();
}

void NodeLoader::unknownProperty(const PropertyTarget& at, PropertyKind kind) {
    // The kind's name is a string_view, which needs the explicit conversion before it can be
    // joined to a string.
    at.reader.reportProblem("unknown property \"" + at.name + "\" of kind " +
                            std::string(propertyKindName(kind)));
}

void NodeLoader::handleCheck(const PropertyTarget& at, bool value) {
    if (at.name == "visible") {
        at.node->setVisible(value);
    } else if (at.name == "cascadeColorEnabled") {
        at.node->setCascadeColorEnabled(value);
    } else if (at.name == "cascadeOpacityEnabled") {
        at.node->setCascadeOpacityEnabled(value);
    } else {
        unknownProperty(at, PropertyKind::Check);
    }
}

void NodeLoader::handleByte(const PropertyTarget& at, std::uint8_t value) {
    if (at.name == "opacity") {
        at.node->setOpacity(value);
    } else {
        unknownProperty(at, PropertyKind::Byte);
    }
}

// Name and kind must both match: a "tag" that arrives as a float goes to handleFloat and is
// reported there.
void NodeLoader::handleInteger(const PropertyTarget& at, int value) {
    if (at.name == "tag") {
        at.node->setTag(value);
    } else if (at.name == "localZOrder") {
        at.node->setLocalZOrder(value);
    } else {
        unknownProperty(at, PropertyKind::Integer);
    }
}

// No common property has this kind, so the value is dropped and the name reported; a derived
// loader must handle its own names before passing on the rest.
void NodeLoader::handleLabelledInteger(const PropertyTarget& at, int) {
    unknownProperty(at, PropertyKind::LabelledInteger);
}

void NodeLoader::handleFloat(const PropertyTarget& at, float value) {
    if (at.name == "rotation") {
        at.node->setRotation(value);
    } else {
        unknownProperty(at, PropertyKind::Float);
    }
}

void NodeLoader::handleScaledFloat(const PropertyTarget& at, float) {
    unknownProperty(at, PropertyKind::ScaledFloat);
}

void NodeLoader::handlePoint(const PropertyTarget& at, Vec2 value) {
    if (at.name == "position") {
        at.node->setPosition(value);
    } else if (at.name == "anchorPoint") {
        at.node->setAnchorPoint(value);
    } else if (at.name == "scale") {
        // The two axes are set separately, so [2, 0.5] doubles the width and halves the height.
        at.node->setScaleX(value.x);
        at.node->setScaleY(value.y);
    } else if (at.name == "normalizedPosition") {
        at.node->setNormalizedPosition(value);
    } else {
        unknownProperty(at, PropertyKind::Point);
    }
}

void NodeLoader::handleSize(const PropertyTarget& at, Size value) {
    if (at.name == "contentSize") {
        at.node->setContentSize(value);
    } else {
        unknownProperty(at, PropertyKind::Size);
    }
}

void NodeLoader::handleColor(const PropertyTarget& at, Color3B value) {
    if (at.name == "color") {
        at.node->setColor(value);
    } else {
        unknownProperty(at, PropertyKind::Color);
    }
}

void NodeLoader::handleFontName(const PropertyTarget& at, const std::string&) {
    unknownProperty(at, PropertyKind::FontName);
}

void NodeLoader::handleText(const PropertyTarget& at, const std::string&) {
    unknownProperty(at, PropertyKind::Text);
}

void NodeLoader::handleString(const PropertyTarget& at, const std::string& value) {
    if (at.name == "name") {
        at.node->setName(value);
    } else {
        unknownProperty(at, PropertyKind::String);
    }
}

void NodeLoader::handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue&) {
    unknownProperty(at, PropertyKind::SpriteFrame);
}

// The resolved handler is dropped here, since a plain node has no click to attach it to.
void NodeLoader::handleBlock(const PropertyTarget& at, const BlockValue&) {
    unknownProperty(at, PropertyKind::Block);
}

void NodeLoader::handleBlockControl(const PropertyTarget& at, const BlockControlValue&) {
    unknownProperty(at, PropertyKind::BlockControl);
}

}  // namespace platform
