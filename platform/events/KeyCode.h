#pragma once

namespace platform {

// Key codes the game sees. The device back key is 6; the desktop host maps
// Escape and Backspace to it.
enum class KeyCode : int {
    None = 0,
    Pause = 1,
    Scroll = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Back = 6,
    Enter = 7,
    Space = 8,
    Tab = 9,
    Left = 10,
    Right = 11,
    Up = 12,
    Down = 13,
    Menu = 14,
    Other = 15,
    // Played by scripts as F11: the desktop host toggles fullscreen.
    Fullscreen = 16,
    // The letters a to z, in order from here (65, as "A" in ASCII).
    LetterA = 65,
    LetterZ = 90,
};

// The key of a letter, either case; Other for anything else.
constexpr KeyCode letterKey(char letter) {
    if (letter >= 'a' && letter <= 'z') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::LetterA) + (letter - 'a'));
    }
    if (letter >= 'A' && letter <= 'Z') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::LetterA) + (letter - 'A'));
    }
    return KeyCode::Other;
}

}  // namespace platform
