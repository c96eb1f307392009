#pragma once

#include <functional>

namespace rokka {

// The scene changes the dialogs ask for, wired by the program at start-up,
// so a dialog can start a table or go home without knowing those scenes.
class SceneFlow {
public:
    using Opener = std::function<bool()>;

    static void setNewGameOpener(Opener opener);
    static void setHomeOpener(Opener opener);

    // False (logged) when nothing is wired or the scene did not open.
    static bool openNewGame();
    static bool openHome();
};

}  // namespace rokka
