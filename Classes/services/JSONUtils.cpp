#include "services/JSONUtils.h"

#include <algorithm>
#include <optional>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/base/Log.h"
#include "services/JSONLoad.h"

namespace rokka {

namespace {

constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// The copy's own depth budget: JSONLoad may be called on any tree, so it
// never trusts the caller to have measured it.
std::optional<platform::Value> toValue(const rapidjson::Value& json, int depth);

platform::ValueMap mapOf(const rapidjson::Value& object, int depth) {
    platform::ValueMap map;
    if (!object.IsObject() || depth > JSONUtils::kMaxDepth) {
        return map;
    }
    for (const auto& member : object.GetObject()) {
        auto value = toValue(member.value, depth + 1);
        if (!value) {
            continue;
        }
        map[std::string(member.name.GetString(), member.name.GetStringLength())] =
            std::move(*value);
    }
    return map;
}

platform::ValueArray arrayOf(const rapidjson::Value& array, int depth) {
    platform::ValueArray values;
    if (!array.IsArray() || depth > JSONUtils::kMaxDepth) {
        return values;
    }
    values.reserve(array.Size());
    for (const auto& element : array.GetArray()) {
        if (auto value = toValue(element, depth + 1)) {
            values.push_back(std::move(*value));
        }
    }
    return values;
}

std::optional<platform::Value> toValue(const rapidjson::Value& json, int depth) {
    switch (json.GetType()) {
        case rapidjson::kNullType:
            return std::nullopt;
        case rapidjson::kFalseType:
            return platform::Value(false);
        case rapidjson::kTrueType:
            return platform::Value(true);
        case rapidjson::kStringType:
            return platform::Value(std::string(json.GetString(), json.GetStringLength()));
        case rapidjson::kNumberType:
            if (json.IsInt()) {
                return platform::Value(json.GetInt());
            }
            return platform::Value(json.GetDouble());
        case rapidjson::kObjectType:
            if (depth > JSONUtils::kMaxDepth) {
                return std::nullopt;
            }
            return platform::Value(mapOf(json, depth));
        case rapidjson::kArrayType:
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
            deepest = std::max(deepest, ++depth);
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

platform::Value JSONUtils::valueFromString(const std::string& text) const {
    if (nestingDepth(text) > kMaxDepth) {
        platform::log::error("JSON text nested deeper than %d levels refused", kMaxDepth);
        return {};
    }
    rapidjson::Document document;
    document.Parse<kParseFlags>(text.data(), text.size());
    if (document.HasParseError()) {
        platform::log::error("JSON text refused: %s at offset %zu",
                             rapidjson::GetParseError_En(document.GetParseError()),
                             document.GetErrorOffset());
        return {};
    }
    if (document.IsObject()) {
        return platform::Value(JSONLoad::toDictionary(document));
    }
    if (document.IsArray()) {
        return platform::Value(JSONLoad::toArray(document));
    }
    return {};
}

platform::ValueMap JSONLoad::toDictionary(const rapidjson::Value& object) {
    return mapOf(object, 1);
}

platform::ValueArray JSONLoad::toArray(const rapidjson::Value& array) {
    return arrayOf(array, 1);
}

}  // namespace rokka
