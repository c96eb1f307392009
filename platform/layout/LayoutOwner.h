#pragma once

#include <string>

#include "platform/data/Value.h"
#include "platform/layout/PropertyValue.h"

namespace platform {

class Node;
class NodeLoader;
class Ref;

// The interfaces through which a layout file binds to code. The reader asks
// the file's root node and the owner passed to the read (in that order,
// whichever implements the interface) and stops at the first that accepts.

// Stores a node under a member name; false when the name is not its own.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

// Gives the handler for a selector name; an empty handler when unknown.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    virtual ClickHandler onResolveMenuItemSelector(Ref* target, const std::string& selector) = 0;
    virtual ControlHandler onResolveControlSelector(Ref* target, const std::string& selector) {
        (void)target;
        (void)selector;
        return {};
    }
};

// Receives a node's custom properties (asked on the node itself first).
class CustomPropertyReceiver {
public:
    virtual ~CustomPropertyReceiver() = default;
    virtual bool onAssignCustomProperty(Ref* target, const std::string& name,
                                        const Value& value) = 0;
};

// Told when a node and all its children are loaded.
class NodeLoadedListener {
public:
    virtual ~NodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace platform
