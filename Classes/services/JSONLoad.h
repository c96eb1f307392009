#pragma once

#include <nlohmann/json.hpp>

#include "platform/data/Value.h"

namespace rokka {

// Copies a parsed JSON tree into the engine's values: objects become maps,
// arrays vectors, strings texts (embedded NUL bytes kept), numbers that fit a
// 32-bit int ints and every other number a double, true and false bools; null
// members and elements are left out. Levels below JSONUtils::kMaxDepth are
// left out too.
class JSONLoad {
public:
    static platform::ValueMap toDictionary(const nlohmann::json& object);
    static platform::ValueArray toArray(const nlohmann::json& array);
};

}  // namespace rokka
