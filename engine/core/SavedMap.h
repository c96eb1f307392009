#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>

#include "engine/core/CardCollection.h"
#include "engine/core/StaticVector.h"

namespace engine_rokka {

// A saved deal: text keys to decimal text values.
using SavedStateMap = std::map<std::string, std::string>;

// Text to number with standard stream extraction: text that is not a number
// reads as 0. Returns false only for values no save could have written
// (card masks with bits outside the deck).
bool convert(const std::string& text, unsigned& value);
bool convert(const std::string& text, std::int32_t& value);
bool convert(const std::string& text, std::int64_t& value);
bool convert(const std::string& text, std::uint64_t& value);

void save(SavedStateMap& map, const std::string& key, unsigned value);
void save(SavedStateMap& map, const std::string& key, std::int32_t value);
void save(SavedStateMap& map, const std::string& key, std::int64_t value);
void save(SavedStateMap& map, const std::string& key, std::uint64_t value);

// Reads the key into the value; false when the key is missing (or its value
// is impossible, see convert). The value is unchanged on a missing key.
bool load(const SavedStateMap& map, const std::string& key, unsigned& value);
bool load(const SavedStateMap& map, const std::string& key, std::int32_t& value);
bool load(const SavedStateMap& map, const std::string& key, std::int64_t& value);
bool load(const SavedStateMap& map, const std::string& key, std::uint64_t& value);

namespace detail {
constexpr std::uint64_t kDeckBits = (std::uint64_t{1} << 52) - 1;
}

// A set as its 64-bit mask in decimal.
template <class R, class S>
void save(SavedStateMap& map, const std::string& key, core::CardCollection<R, S> set) {
    save(map, key, set.getMask());
}

// A card as the mask of the set holding just that card; no card is "0".
template <class R, class S>
void save(SavedStateMap& map, const std::string& key, core::Card<R, S> card) {
    save(map, key, card.isNone() ? std::uint64_t{0} : std::uint64_t{1} << card.getValue());
}

template <class R, class S>
bool convert(const std::string& text, core::CardCollection<R, S>& set) {
    std::uint64_t mask = 0;
    convert(text, mask);
    if ((mask & ~detail::kDeckBits) != 0) {
        return false;
    }
    set = core::CardCollection<R, S>(mask);
    return true;
}

// The lowest set bit is the card; an empty mask is no card.
template <class R, class S>
bool convert(const std::string& text, core::Card<R, S>& card) {
    core::CardCollection<R, S> set;
    if (!convert(text, set)) {
        return false;
    }
    card = set.isEmpty() ? core::Card<R, S>() : set.getLowestCard();
    return true;
}

template <class R, class S>
bool load(const SavedStateMap& map, const std::string& key, core::CardCollection<R, S>& set) {
    const auto it = map.find(key);
    return it != map.end() && convert(it->second, set);
}

template <class R, class S>
bool load(const SavedStateMap& map, const std::string& key, core::Card<R, S>& card) {
    const auto it = map.find(key);
    return it != map.end() && convert(it->second, card);
}

// Signed enumerations travel as signed 32-bit numbers.
template <class E>
requires std::is_enum_v<E>
void save(SavedStateMap& map, const std::string& key, E value) {
    save(map, key, static_cast<std::int32_t>(value));
}

template <class E>
requires std::is_enum_v<E>
bool load(const SavedStateMap& map, const std::string& key, E& value) {
    std::int32_t raw = 0;
    if (!load(map, key, raw)) {
        return false;
    }
    value = static_cast<E>(raw);
    return true;
}

// A list under key K: K + "_size", then K + "_0" ... each in the card encoding.
template <class T, std::size_t N>
void saveArray(SavedStateMap& map, const std::string& key, const StaticVector<T, N>& list) {
    save(map, key + "_size", static_cast<unsigned>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        save(map, key + "_" + std::to_string(i), list[i]);
    }
}

// A stored size above the capacity was never written by saveArray: the list
// is corrupt and the load fails. On any failure the list is left empty.
template <class T, std::size_t N>
bool loadArray(const SavedStateMap& map, const std::string& key, StaticVector<T, N>& list) {
    unsigned size = 0;
    if (!load(map, key + "_size", size)) {
        return false;
    }
    list.clear();
    if (size > N) {
        return false;
    }
    for (unsigned i = 0; i < size; ++i) {
        T value{};
        if (!load(map, key + "_" + std::to_string(i), value)) {
            list.clear();
            return false;
        }
        list.push_back(value);
    }
    return true;
}

}  // namespace engine_rokka
