#include "app/GameScreens.h"

#include "app/Screens.h"
#include "interfaces/game-scene/GameScene.h"

namespace rokka {

void registerGameScreens() {
    Screens::add("game", [] { return GameScene::openScene(); });
}

}  // namespace rokka
