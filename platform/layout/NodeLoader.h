#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/layout/PropertyValue.h"

namespace platform {

class LayoutReader;
class Node;

// Where a property read from a layout applies: the node, the parent it will be
// added to (null for the root), the property's name and the reader.
struct PropertyTarget {
    Node* node;
    Node* parent;
    const std::string& name;
    LayoutReader& reader;
};

// Makes the nodes of one class name and applies their properties. The reader
// calls one handler per value kind with the property's name, in file order; a
// loader handles the names it knows and passes every other one to its base
// class's handler (`BaseLoader::handleX(at, value)`). This base applies the common
// node properties and logs what nobody knew.
//
// Common properties: "position", "anchorPoint", "scale" [point]; "contentSize"
// [size]; "rotation" [float]; "visible", "cascadeColorEnabled",
// "cascadeOpacityEnabled" [check]; "tag", "localZOrder" [integer]; "name"
// [string]; "color" [color]; "opacity" [byte].
//
// A loader lives as long as its LoaderLibrary and may keep state between
// properties (and nodes) it handles.
class NodeLoader : public Ref {
public:
    static RefPtr<NodeLoader> create() { return RefPtr<NodeLoader>(new NodeLoader()); }

    // A new node for the reader; `parent` is where it will be added (null for the root).
    virtual RefPtr<Node> createNode(Node* parent, LayoutReader& reader);

    virtual void handleCheck(const PropertyTarget& at, bool value);
    virtual void handleByte(const PropertyTarget& at, std::uint8_t value);
    virtual void handleInteger(const PropertyTarget& at, int value);
    virtual void handleLabelledInteger(const PropertyTarget& at, int value);
    virtual void handleFloat(const PropertyTarget& at, float value);
    virtual void handleScaledFloat(const PropertyTarget& at, float value);
    virtual void handlePoint(const PropertyTarget& at, Vec2 value);
    virtual void handleSize(const PropertyTarget& at, Size value);
    virtual void handleColor(const PropertyTarget& at, Color3B value);
    virtual void handleFontName(const PropertyTarget& at, const std::string& value);
    virtual void handleText(const PropertyTarget& at, const std::string& value);
    virtual void handleString(const PropertyTarget& at, const std::string& value);
    virtual void handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& value);
    virtual void handleBlock(const PropertyTarget& at, const BlockValue& value);
    virtual void handleBlockControl(const PropertyTarget& at, const BlockControlValue& value);

protected:
    NodeLoader() = default;
    // Logs a property that no loader of the chain knows.
    void unknownProperty(const PropertyTarget& at, PropertyKind kind);
};

}  // namespace platform
