/*
 * Implements the lenient readers of Value: each looks at the kind held in the variant, converts
 * where it can and otherwise returns the fallback or an empty result. Lookups return references
 * into the Value itself or to shared constants, so a chain such as v["a"]["b"][0] ends in a null
 * Value when a step is missing.
 */
#include "platform/data/Value.h"

#include <charconv>
#include <cstdlib>

namespace platform {
namespace {
// Constants with static lifetime, so a reference to one stays valid after the lookup that returned
// it.
const Value kNull;
const ValueArray kEmptyArray;
const ValueMap kEmptyMap;
}  // namespace

bool Value::asBool(bool fallback) const {
    switch (getKind()) {
        case Kind::Bool:
            return std::get<bool>(data_);
        case Kind::Integer:
            return std::get<std::int64_t>(data_) != 0;
        case Kind::Real:
            return std::get<double>(data_) != 0;
        case Kind::String: {
            const auto& s = std::get<std::string>(data_);
            // Only these exact spellings count; "True" or "yes" gives the fallback.
            if (s == "true" || s == "YES" || s == "1") {
                return true;
            }
            if (s == "false" || s == "NO" || s == "0") {
                return false;
            }
            return fallback;
        }
        default:
            return fallback;
    }
}

std::int64_t Value::asInt(std::int64_t fallback) const {
    switch (getKind()) {
        case Kind::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Kind::Integer:
            return std::get<std::int64_t>(data_);
        case Kind::Real:
            // Drops the fraction toward zero: -2.7 gives -2.
            return static_cast<std::int64_t>(std::get<double>(data_));
        case Kind::String: {
            const auto& s = std::get<std::string>(data_);
            std::int64_t v = 0;
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
            // The whole string must be one number: "12px" and "1.5" stop early and give the
            // fallback, as does a value beyond 64 bits.
            return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
        }
        default:
            return fallback;
    }
}

double Value::asDouble(double fallback) const {
    switch (getKind()) {
        case Kind::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Kind::Real:
            return std::get<double>(data_);
        case Kind::String: {
            const auto& s = std::get<std::string>(data_);
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            // An empty string also has end at its end, hence the separate test. strtod takes
            // leading spaces and exponents, so " 1e3" is 1000 here while asInt() refuses it.
            return !s.empty() && end == s.c_str() + s.size() ? v : fallback;
        }
        default:
            return fallback;
    }
}

std::string Value::asString(const std::string& fallback) const {
    switch (getKind()) {
        case Kind::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Kind::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Kind::Real: {
            // Writes the shortest text that reads back as the same double, so 0.5 gives "0.5" and
            // 2.0 gives "2".
            char buffer[64];
            const auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
            return ec == std::errc() ? std::string(buffer, end) : fallback;
        }
        case Kind::String:
            return std::get<std::string>(data_);
        default:
            return fallback;
    }
}

const ValueArray& Value::asArray() const {
    return isArray() ? std::get<ValueArray>(data_) : kEmptyArray;
}

const ValueMap& Value::asMap() const {
    return isMap() ? std::get<ValueMap>(data_) : kEmptyMap;
}

const Value* Value::find(const std::string& key) const {
    if (!isMap()) {
        return nullptr;
    }
    const auto& m = std::get<ValueMap>(data_);
    auto it = m.find(key);
    // Points into the map, so it is valid only while this Value keeps the entry.
    return it == m.end() ? nullptr : &it->second;
}

const Value& Value::operator[](const std::string& key) const {
    // An absent key and a stored null look the same here; find() tells them apart.
    const Value* v = find(key);
    return v ? *v : kNull;
}

const Value& Value::operator[](std::size_t index) const {
    const auto& a = asArray();
    return index < a.size() ? a[index] : kNull;
}

}  // namespace platform
