#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A dynamically typed datum read from a file (property lists): null, bool,
// integer, real, string, array or dictionary. The as...() readers convert
// between the scalar kinds and give the fallback for anything else, so a
// file with a wrong type degrades to defaults instead of failing.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Array, Map };

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : data_(i) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(ValueArray a) : data_(std::move(a)) {}
    Value(ValueMap m) : data_(std::move(m)) {}

    Kind getKind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return getKind() == Kind::Null; }
    bool isString() const { return getKind() == Kind::String; }
    bool isArray() const { return getKind() == Kind::Array; }
    bool isMap() const { return getKind() == Kind::Map; }
    bool isNumber() const { return getKind() == Kind::Integer || getKind() == Kind::Real; }

    bool asBool(bool fallback = false) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    // Numbers and bools are written out; arrays and maps give the fallback.
    std::string asString(const std::string& fallback = {}) const;
    // Empty for other kinds.
    const ValueArray& asArray() const;
    const ValueMap& asMap() const;

    // Member of a map (a null value when absent or not a map).
    const Value& operator[](const std::string& key) const;
    // Element of an array (a null value when out of range).
    const Value& operator[](std::size_t index) const;
    // Member pointer, or null.
    const Value* find(const std::string& key) const;

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueArray, ValueMap>
        data_;
};

}  // namespace platform
