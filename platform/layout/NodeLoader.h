#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/layout/PropertyValue.h"

namespace platform {

class LayoutReader;
class Node;

// Makes the nodes of one class name and applies their properties. The reader
// calls one handler per value kind with the property's name, in file order; a
// loader handles the names it knows and passes every other one to its base
// class's handler (`BaseLoader::handleX(...)`). This base applies the common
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

    virtual void handleCheck(Node* node, Node* parent, const std::string& name, bool value,
                             LayoutReader& reader);
    virtual void handleByte(Node* node, Node* parent, const std::string& name, std::uint8_t value,
                            LayoutReader& reader);
    virtual void handleInteger(Node* node, Node* parent, const std::string& name, int value,
                               LayoutReader& reader);
    virtual void handleLabelledInteger(Node* node, Node* parent, const std::string& name, int value,
                                       LayoutReader& reader);
    virtual void handleFloat(Node* node, Node* parent, const std::string& name, float value,
                             LayoutReader& reader);
    virtual void handleScaledFloat(Node* node, Node* parent, const std::string& name, float value,
                                   LayoutReader& reader);
    virtual void handlePoint(Node* node, Node* parent, const std::string& name, Vec2 value,
                             LayoutReader& reader);
    virtual void handleSize(Node* node, Node* parent, const std::string& name, Size value,
                            LayoutReader& reader);
    virtual void handleColor(Node* node, Node* parent, const std::string& name, Color3B value,
                             LayoutReader& reader);
    virtual void handleFontName(Node* node, Node* parent, const std::string& name,
                                const std::string& value, LayoutReader& reader);
    virtual void handleText(Node* node, Node* parent, const std::string& name,
                            const std::string& value, LayoutReader& reader);
    virtual void handleString(Node* node, Node* parent, const std::string& name,
                              const std::string& value, LayoutReader& reader);
    virtual void handleSpriteFrame(Node* node, Node* parent, const std::string& name,
                                   const SpriteFrameValue& value, LayoutReader& reader);
    virtual void handleBlock(Node* node, Node* parent, const std::string& name,
                             const BlockValue& value, LayoutReader& reader);
    virtual void handleBlockControl(Node* node, Node* parent, const std::string& name,
                                    const BlockControlValue& value, LayoutReader& reader);

protected:
    NodeLoader() = default;
    // Logs a property that no loader of the chain knows.
    void unknownProperty(Node* node, const std::string& name, PropertyKind kind,
                         LayoutReader& reader);
};

}  // namespace platform
