#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/data/Value.h"

namespace platform {

// Reads an XML or binary property list (sprite-sheet descriptions, string
// tables). Strings stay UTF-8 as written. Data blocks become strings of their
// bytes, dates reals (seconds). Null (logged) when the bytes are not a property list.
std::optional<Value> parsePropertyList(std::span<const std::uint8_t> bytes);
std::optional<Value> parsePropertyList(const std::string& text);
// Through FileSystem (search paths, deciphering).
std::optional<Value> readPropertyListFile(const std::string& filename);

}  // namespace platform
