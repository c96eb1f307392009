#pragma once

#include <string>

namespace platform {

// Typed text reaches the running screens as the custom event kTextInputEvent,
// its user data a TextInput*. The host sends one for every piece of text the
// keyboard composes, and one with `backspace` before it sends the back key for
// Backspace: a text field that sets `taken` keeps the key, so Backspace
// deletes a letter there and still means back everywhere else.
inline constexpr const char* kTextInputEvent = "platform_text_input";

struct TextInput {
    std::string text;
    bool backspace = false;
    bool taken = false;
};

}  // namespace platform
