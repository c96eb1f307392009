#pragma once

// What rokka-sim's own command line still shares; the other programs read
// theirs on CLI11 through platform/cli/CommandLine.h.

#include <cstdio>
#include <string>

#include "platform/cli/CommandLine.h"

namespace rokka_tools {

using platform::cli::parseInteger;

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
