/*
 * Turns text into hexadecimal digits through a repeating-key XOR and back again. Both directions
 * pick the key byte by position in the text, not in the digits, so they agree only when given the
 * same key.
 */
#include "components/DataFileCipher.h"

namespace rokka {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string encipherDataFile(const std::string& text, const std::string& key) {
    if (key.empty()) {
        return text;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string content;
    content.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With 'A' (0x41) and key byte 'k' (0x6b), x is 0x2a and "2a" is appended. The unsigned
        // type keeps both digit indices within 0 to 15 for bytes from 0x80 up.
        const auto x = static_cast<unsigned char>(text[i] ^ key[i % key.size()]);
        content += kDigits[x >> 4];
        content += kDigits[x & 0x0F];
    }
    return content;
}

std::string decipherDataFile(const std::string& content, const std::string& key) {
    if (key.empty()) {
        return content;
    }
    // Empty content also ends here, which suits an empty text, since that enciphers to nothing. A
    // caller cannot tell it from malformed content by the result.
    if (content.size() < 2 || content.size() % 2 != 0) {
        return std::string();
    }
    std::string text(content.size() / 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = hexValue(content[2 * i]);
        const int low = hexValue(content[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::string();
        }
        text[i] =
            static_cast<char>((high << 4 | low) ^ static_cast<unsigned char>(key[i % key.size()]));
    }
    return text;
}

}  // namespace rokka
