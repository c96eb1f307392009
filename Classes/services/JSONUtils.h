#pragma once

#include <string>

#include "platform/data/Value.h"

namespace rokka {

// Turns JSON text from outside (the configuration server's answer) into the
// engine's generic value tree. Never throws: text that is no valid JSON, not
// UTF-8, or nested deeper than kMaxDepth gives the empty value.
class JSONUtils {
public:
    // Objects and arrays inside one another; deeper answers are refused
    // rather than walked (a hostile answer must not exhaust the stack).
    static constexpr int kMaxDepth = 64;

    static JSONUtils* gI();

    // A top-level array becomes a value vector, a top-level object a value
    // map, anything else the empty (null) value. Inside, see JSONLoad.
    platform::Value valueFromString(const std::string& text) const;

    // How deeply objects and arrays nest in the text (strings skipped), for
    // refusing an answer before it is parsed; counts brackets only, so it
    // also answers for text that is no JSON.
    static int nestingDepth(const std::string& text);
};

}  // namespace rokka
