#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace platform {

class Ref;

// Value kinds a layout file stores properties as.
enum class PropertyKind {
    Check,  // bool
    Byte,   // 0..255
    Integer,
    LabelledInteger,  // an integer that stands for a named choice (alignment, size type)
    Float,
    ScaledFloat,   // a float the reader may scale (font sizes); delivered as stored
    Point,         // [x, y]
    Size,          // [width, height]
    Color,         // [r, g, b]
    FontName,      // font file, resolved through the file layer's aliases
    Text,          // text shown to the player
    String,        // any other string
    SpriteFrame,   // {"sheet": "pack-0.plist", "frame": "a.png"}, or {"image": "a.png"}
    Block,         // {"selector": "onPlayPressed", "target": "root" | "owner"}: a click handler
    BlockControl,  // the same for control events: {"selector", "target", "events"}
};

// The name used in files ("check", "labelledInteger", "spriteFrame", ...).
std::string_view propertyKindName(PropertyKind kind);
// False when the name is no kind.
bool parsePropertyKind(std::string_view name, PropertyKind& kind);

struct SpriteFrameValue {
    std::string sheet;  // empty: `frame` is an image file
    std::string frame;
};

// A handler resolved by name from the file's owner or root.
using ClickHandler = std::function<void(Ref* sender)>;
using ControlHandler = std::function<void(Ref* sender, int controlEvent)>;

struct BlockValue {
    std::string selector;
    std::string target;  // "root" or "owner"
    ClickHandler click;  // empty when nobody resolved the selector
};

struct BlockControlValue {
    std::string selector;
    std::string target;
    int events = 0;
    ControlHandler control;
};

}  // namespace platform
