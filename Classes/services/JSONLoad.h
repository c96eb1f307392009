#pragma once

#include <rapidjson/document.h>

#include "platform/data/Value.h"

namespace rokka {

// Copies a parsed rapidjson tree into the engine's values: objects become
// maps (a repeated key keeps its last value), arrays vectors, strings texts
// (embedded NUL bytes kept), numbers that fit a 32-bit int ints and every
// other number a double, true and false bools; null members and elements are
// left out. Levels below JSONUtils::kMaxDepth are left out too.
class JSONLoad {
public:
    static platform::ValueMap toDictionary(const rapidjson::Value& object);
    static platform::ValueArray toArray(const rapidjson::Value& array);
};

}  // namespace rokka
