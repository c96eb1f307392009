#pragma once

namespace rokka {

// Makes the game's screens known by name ("launch", "home", "game") for
// --screen, and wires the dialogs' ways to the table and home.
void registerGameScreens();

// The screen showing now, for figures: "launch", "home" or "game", with
// "+dialog" while a dialog is open over it; "" before the first.
const char* runningScreenName();

}  // namespace rokka
