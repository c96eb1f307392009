#pragma once

#include <optional>
#include <string>

namespace rokka {

// The content the game cannot play without, checked at start-up before
// anything reads the data file, so that no deal is ever played blind: every
// picture is a whole file (every PNG chunk whole with its CRC right, a JPEG
// from its start marker to its end marker), every sprite sheet parses and
// names its frames and its picture, every frame a layout names is on the
// sheet it names, every layout parses, the fonts the game names are whole
// font files, and both string tables parse, hold texts and hold the same keys.
struct ContentProblem {
    std::string file;     // under the resource folder
    std::string problem;  // what is wrong with it, in English
};

// The first problem found under `resourceRoot` (ends with '/'), or none.
std::optional<ContentProblem> checkContent(const std::string& resourceRoot);

// Says why the game cannot start, in both languages (the string tables may be
// what is damaged): on standard error and, when there is a screen to show it
// on, in a message box.
void refuseToStart(const ContentProblem& problem);

}  // namespace rokka
