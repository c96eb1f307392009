/*
 * Stores integers in a string map as decimal text and reads them back. The save overloads replace
 * any value already under the key. The load overloads share loadNumber, which looks the key up and
 * passes its text to convertNumber, so the four integer types follow the same rules.
 */
#include "engine/core/SavedMap.h"

#include <sstream>

namespace engine_rokka {

namespace {

template <class T>
bool convertNumber(const std::string& text, T& value) {
    // Reading stops at the first character that does not fit, so "12abc" gives 12. A number out of
    // range gives the nearest limit: "3000000000" read as std::int32_t becomes 2147483647.
    std::istringstream in(text);
    in >> value;  // on failure the stream stores 0
    return true;
}

template <class T>
bool loadNumber(const SavedStateMap& map, const std::string& key, T& value) {
    const auto it = map.find(key);
    // A missing key returns false and leaves value untouched, so a caller can set a default
    // beforehand. True means that the key was found, not that its text was a number.
    return it != map.end() && convertNumber(it->second, value);
}

}  // namespace

bool convert(const std::string& text, unsigned& value) {
    return convertNumber(text, value);
}
bool convert(const std::string& text, std::int32_t& value) {
    return convertNumber(text, value);
}
bool convert(const std::string& text, std::int64_t& value) {
    return convertNumber(text, value);
}
bool convert(const std::string& text, std::uint64_t& value) {
    return convertNumber(text, value);
}

void save(SavedStateMap& map, const std::string& key, unsigned value) {
    map[key] = std::to_string(value);
}
void save(SavedStateMap& map, const std::string& key, std::int32_t value) {
    map[key] = std::to_string(value);
}
void save(SavedStateMap& map, const std::string& key, std::int64_t value) {
    map[key] = std::to_string(value);
}
void save(SavedStateMap& map, const std::string& key, std::uint64_t value) {
    map[key] = std::to_string(value);
}

bool load(const SavedStateMap& map, const std::string& key, unsigned& value) {
    return loadNumber(map, key, value);
}
bool load(const SavedStateMap& map, const std::string& key, std::int32_t& value) {
    return loadNumber(map, key, value);
}
bool load(const SavedStateMap& map, const std::string& key, std::int64_t& value) {
    return loadNumber(map, key, value);
}
bool load(const SavedStateMap& map, const std::string& key, std::uint64_t& value) {
    return loadNumber(map, key, value);
}

}  // namespace engine_rokka
