#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reversible enciphering of resource paths, one path component at a time, so
// packaged resources can lie under names that do not give them away. A
// component becomes the lower-case hexadecimal of its XXTEA block (see
// xxtea::encrypt) under the key; "", "." and ".." stay as they are, and so does
// everything with an empty key.
class NameCipher {
public:
    explicit NameCipher(std::string key = {}) : key_(std::move(key)) {}

    bool isEnabled() const { return !key_.empty(); }
    // "Resources-main/sound/a.mp3" -> "<hex>/<hex>/<hex>"; a leading or
    // trailing '/' is kept.
    std::string encipherPath(std::string_view path) const;
    // Null when a component is not a block under this key.
    std::optional<std::string> decipherPath(std::string_view path) const;

private:
    std::string key_;
};

}  // namespace platform
