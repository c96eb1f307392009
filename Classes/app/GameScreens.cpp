#include "app/GameScreens.h"

#include <optional>
#include <string>

#include "ZUDialogManager.h"
#include "ZUNodeUtils.h"
#include "app/InputScript.h"
#include "app/Screens.h"
#include "app/TableScript.h"
#include "common/HowToPlayDialog.h"
#include "common/SceneBase.h"
#include "common/SceneFlow.h"
#include "interfaces/game-scene/GameScene.h"
#include "interfaces/game-scene/TableGuide.h"
#include "interfaces/home-scene/HomeScene.h"
#include "interfaces/launch-scene/LaunchScene.h"
#include "platform/plugin/HouseAdsOverlay.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace rokka {

namespace {

int depthOf(const platform::Node* node) {
    int depth = 0;
    for (; node != nullptr; node = node->getParent()) {
        ++depth;
    }
    return depth;
}

platform::Node* findVisibleNamed(platform::Node* root, const std::string& name) {
    platform::Node* found = nullptr;
    if (root == nullptr) {
        return found;
    }
    zu::doRecursively(root, [&](platform::Node* node) {
        if (node->getName() == name && zu::isActuallyVisible(node) &&
            (found == nullptr || depthOf(node) > depthOf(found))) {
            found = node;
        }
    });
    return found;
}

// The centre of the visible node of that name: on the overlay above every
// scene (the house ads' cards), else on the running scene; of several, the
// deepest, which is the one on the topmost dialog.
std::optional<platform::Vec2> findNamed(const std::string& name) {
    auto* director = platform::Director::getInstance();
    platform::Node* found = findVisibleNamed(director->getOverlay(), name);
    if (found == nullptr) {
        found = findVisibleNamed(director->getRunningScene(), name);
    }
    if (found == nullptr) {
        return std::nullopt;
    }
    const platform::Size size = found->getContentSize();
    return found->convertToWorldSpace({size.width / 2, size.height / 2});
}

bool homeIsRunning() {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    for (platform::Node* child : scene->getChildren()) {
        if (dynamic_cast<HomeScene*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

std::optional<bool> checkShell(const std::string& name) {
    const unsigned dialogs = zu::dialog::DialogManager::getInstance()->getTopDialogLevel();
    if (name == "home") {
        return homeIsRunning() && dialogs == 0;
    }
    if (name == "dialog") {
        return dialogs > 0;
    }
    if (name == "ad-card") {
        return findNamed(platform::plugin::HouseAdsOverlay::kCloseButtonName).has_value();
    }
    if (name == "ad-free") {
        // Neither a card nor the banner strip of the house ads is up.
        const auto* overlay = dynamic_cast<const platform::plugin::HouseAdsOverlay*>(
            platform::Director::getInstance()->getOverlay());
        return overlay == nullptr || (!overlay->isShowingCard() && !overlay->isShowingBanner());
    }
    return std::nullopt;
}

GameScene* runningTable() {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (platform::Node* child : scene->getChildren()) {
        if (auto* table = dynamic_cast<GameScene*>(child)) {
            return table;
        }
    }
    return nullptr;
}

}  // namespace

const char* runningScreenName() {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return "";
    }
    const bool dialog = zu::dialog::DialogManager::getInstance()->getTopDialogLevel() > 0;
    for (platform::Node* child : scene->getChildren()) {
        if (dynamic_cast<GameScene*>(child) != nullptr) {
            return dialog ? "game+dialog" : "game";
        }
        if (dynamic_cast<HomeScene*>(child) != nullptr) {
            return dialog ? "home+dialog" : "home";
        }
        if (dynamic_cast<LaunchScene*>(child) != nullptr) {
            return "launch";
        }
    }
    return dialog ? "other+dialog" : "other";
}

void registerGameScreens() {
    Screens::add("launch", [] { return LaunchScene::openScene(); });
    Screens::add("home", [] { return HomeScene::openScene(); });
    Screens::add("game", [] { return GameScene::openScene(); });
    // The dialogs' ways to the table and home.
    SceneFlow::setNewGameOpener([] { return GameScene::openScene(); });
    SceneFlow::setHomeOpener([] { return Screens::open("home"); });
    // How to play's guided deal: the next deal at a table is guided; away
    // from one, a table opens for it.
    HowToPlayDialog::setGuidedDealOpener([] {
        TableGuide::requestOnce();
        if (runningTable() == nullptr) {
            SceneFlow::openNewGame();
        }
    });
    // Home and its dialogs lend the input script their named buttons; the
    // launch screen answers too, so a script may wait there for home.
    static const int launchHooks = 0;
    ScriptHooks::install(&launchHooks, findNamed, checkShell);
    ScriptHooks::setFallback(findNamed, checkShell);
    SceneBase::setStageListener([](SceneBase* screen, bool entered) {
        if (!entered) {
            ScriptHooks::remove(screen);
        } else if (auto* table = dynamic_cast<GameScene*>(screen)) {
            ScriptHooks::install(
                screen,
                [table](const std::string& name) { return TableScript::findTarget(*table, name); },
                [table](const std::string& name) { return TableScript::check(*table, name); });
        } else {
            ScriptHooks::install(screen, findNamed, checkShell);
        }
    });
}

}  // namespace rokka
