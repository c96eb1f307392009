#pragma once

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace rokka_tools {

// A whole decimal number in [min, max]. Anything else is refused: a sign
// where none is allowed, a fraction ("1.5"), trailing text, an empty text, a
// number out of range (so "-5" never wraps to four billion).
inline std::optional<long long> parseInteger(std::string_view text, long long min, long long max) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Prints "<program>: <message> (see --help)" to standard error; the exit
// status of a bad command line, 2.
inline int usageError(const std::string& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), message.c_str());
    return 2;
}

// "--deals wants a whole number from 1 to 1000, not '-5'".
inline std::string rangeMessage(const std::string& option, long long min, long long max,
                                const std::string& given) {
    return option + " wants a whole number from " + std::to_string(min) + " to " +
           std::to_string(max) + ", not '" + given + "'";
}

}  // namespace rokka_tools
