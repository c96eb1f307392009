#pragma once

namespace rokka {

// Makes the game's screens known by name ("launch", "home", "game") for
// --screen, and wires the dialogs' ways to the table and home.
void registerGameScreens();

}  // namespace rokka
