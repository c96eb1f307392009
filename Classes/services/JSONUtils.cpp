/*
 * Turns JSON text into engine values in three steps: a bracket count bounds the nesting, nlohmann
 * parses the text, and mutually recursive helpers copy the tree. toValue picks the engine type and
 * hands containers to mapOf or arrayOf, which call it back one level deeper. Both JSONLoad entry
 * points start the depth at 1 for the outermost container, so text and ready-made trees meet the
 * same limit. Nothing is kept between calls.
 */
#include "services/JSONUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/base/Log.h"
#include "services/JSONLoad.h"

namespace rokka {

namespace {

// The copy's own depth budget: JSONLoad may be called on any tree, so it
// never trusts the caller to have measured it.
std::optional<platform::Value> toValue(const nlohmann::json& json, int depth);

// Anything but an object gives an empty map. A member for which toValue has no value gets no key
// at all, so a reader sees a null member as a missing one.
platform::ValueMap mapOf(const nlohmann::json& object, int depth) {
    platform::ValueMap map;
    if (!object.is_object() || depth > JSONUtils::kMaxDepth) {
        return map;
    }
    for (const auto& [name, member] : object.items()) {
        if (auto value = toValue(member, depth + 1)) {
            map[name] = std::move(*value);
        }
    }
    return map;
}

platform::ValueArray arrayOf(const nlohmann::json& array, int depth) {
    platform::ValueArray values;
    if (!array.is_array() || depth > JSONUtils::kMaxDepth) {
        return values;
    }
    // An upper bound: left-out elements leave no gap, so [1, null, 2] becomes two values and 2
    // moves to index 1.
    values.reserve(array.size());
    for (const auto& element : array) {
        if (auto value = toValue(element, depth + 1)) {
            values.push_back(std::move(*value));
        }
    }
    return values;
}

std::optional<platform::Value> toValue(const nlohmann::json& json, int depth) {
    using Type = nlohmann::json::value_t;
    switch (json.type()) {
        case Type::null:
        case Type::discarded:
        case Type::binary:
            return std::nullopt;
        case Type::boolean:
            return platform::Value(json.get<bool>());
        case Type::string:
            return platform::Value(json.get_ref<const std::string&>());
        case Type::number_integer: {
            const auto number = json.get<std::int64_t>();
            // -3000000000 does not fit an int and becomes a double; without this check the cast
            // below would change the number.
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return platform::Value(static_cast<double>(number));
            }
            return platform::Value(static_cast<int>(number));
        }
        case Type::number_unsigned: {
            const auto number = json.get<std::uint64_t>();
            // The parser stores numbers without a minus sign as unsigned, so this is the usual
            // path: 2147483647 stays an int, 2147483648 becomes a double.
            if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return platform::Value(static_cast<double>(number));
            }
            return platform::Value(static_cast<int>(number));
        }
        case Type::number_float:
            return platform::Value(json.get<double>());
        case Type::object:
            // A container at depth 64 is still copied; one at 65 is dropped with all it holds,
            // which also ends the recursion.
            if (depth > JSONUtils::kMaxDepth) {
                return std::nullopt;
            }
            return platform::Value(mapOf(json, depth));
        case Type::array:
            if (depth > JSONUtils::kMaxDepth) {
                return std::nullopt;
            }
            return platform::Value(arrayOf(json, depth));
    }
    return std::nullopt;
}

}  // namespace

JSONUtils* JSONUtils::gI() {
    static JSONUtils utils;
    return &utils;
}

int JSONUtils::nestingDepth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers just the next character: in "\\" the second one clears the flag,
            // so the quote after it ends the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // {"a":["]"]} gives 2, as the bracket in the string is skipped. Stray closers never
            // take the depth below 0, so they cannot hide later openers.
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

platform::Value JSONUtils::valueFromString(const std::string& text) const {
    // Must come before the parse, so that no deep tree is ever built.
    if (nestingDepth(text) > kMaxDepth) {
        platform::log::error("JSON text nested deeper than %d levels refused", kMaxDepth);
        return {};
    }
    // The parser keeps its own stack (no recursion) and checks that strings
    // are UTF-8; a repeated key keeps its last value.
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& refused) {
        platform::log::error("JSON text refused: %s",
                             platform::log::printable(refused.what()).c_str());
        return {};
    }
    if (document.is_object()) {
        return platform::Value(JSONLoad::toDictionary(document));
    }
    if (document.is_array()) {
        return platform::Value(JSONLoad::toArray(document));
    }
    // A bare scalar such as 42 is valid JSON, but has no container to copy.
    return {};
}

platform::ValueMap JSONLoad::toDictionary(const nlohmann::json& object) {
    return mapOf(object, 1);
}

platform::ValueArray JSONLoad::toArray(const nlohmann::json& array) {
    return arrayOf(array, 1);
}

}  // namespace rokka
