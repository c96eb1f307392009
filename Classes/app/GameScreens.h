#pragma once

namespace rokka {

// Makes the game's screens known by name ("game", ...) for --screen.
void registerGameScreens();

}  // namespace rokka
