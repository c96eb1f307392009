/*
 * Turns resource paths into hexadecimal names and back, one component at a time. Both directions
 * share one walker, forEachComponent, which copies the slashes itself and hands the text between
 * them to a lambda that enciphers or deciphers it. Equal components under one key give equal
 * digits, so a file can be found by enciphering its name.
 */
#include "platform/files/NameCipher.h"

#include <vector>

#include "platform/files/Xxtea.h"

namespace platform {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool isPlain(std::string_view component) {
    return component.empty() || component == "." || component == "..";
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // Upper-case A to F also ends here, since encipherPath writes lower-case digits only.
    return -1;
}

// Splitting "/a/" yields "", "a" and "", so leading, trailing and doubled slashes survive. A false
// from transform stops the walk with out partly filled, which decipherPath then discards.
template <class F>
bool forEachComponent(std::string_view path, std::string& out, F&& transform) {
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view component = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (isPlain(component)) {
            out.append(component);
        } else if (!transform(component, out)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        out.push_back('/');
        start = slash + 1;
    }
}

}  // namespace

std::string NameCipher::encipherPath(std::string_view path) const {
    if (!isEnabled()) {
        return std::string(path);
    }
    const auto key = xxtea::makeKey(key_);
    std::string out;
    forEachComponent(path, out, [&](std::string_view component, std::string& o) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(component.data());
        for (std::uint8_t b : xxtea::encrypt({bytes, component.size()}, key)) {
            // A 5-byte component such as a.mp3 fills a 12-byte block and so becomes 24 digits.
            o.push_back(kHex[b >> 4]);
            o.push_back(kHex[b & 15]);
        }
        return true;
    });
    return out;
}

std::optional<std::string> NameCipher::decipherPath(std::string_view path) const {
    if (!isEnabled()) {
        return std::string(path);
    }
    const auto key = xxtea::makeKey(key_);
    std::string out;
    const bool ok = forEachComponent(path, out, [&](std::string_view component, std::string& o) {
        // An even length keeps component[i + 1] inside the component in the loop below.
        if (component.size() % 2 != 0) {
            return false;
        }
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < component.size(); i += 2) {
            const int hi = hexValue(component[i]);
            const int lo = hexValue(component[i + 1]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        }
        const auto plain = xxtea::decrypt(bytes, key);
        if (!plain) {
            return false;
        }
        o.append(plain->begin(), plain->end());
        return true;
    });
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

}  // namespace platform
