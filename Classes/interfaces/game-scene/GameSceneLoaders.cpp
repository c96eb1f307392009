/*
 * Ties the class names used in layout files to loaders that build the matching objects, and reads
 * layouts with them. Each read fills a fresh library, so no loader table is shared between reads,
 * and openGameSceneLayout adds the cast to the expected class on top.
 */
#include "interfaces/game-scene/GameSceneLoaders.h"

#include "ZUGenericLoader.h"
#include "ZUNodeLoaders.h"
#include "common/GameLoaders.h"
#include "interfaces/debug-scene/EditorDialog.h"
#include "interfaces/debug-scene/PlayerInfo.h"
#include "interfaces/game-scene/DebugPanel.h"
#include "interfaces/game-scene/GameScene.h"
#include "platform/layout/LayoutReader.h"

namespace rokka {

void registerGameSceneLoaders(platform::LoaderLibrary& library) {
    using zu::GenericLoader;
    registerGameLoaders(library);
    library.registerLoader("GameScene", GenericLoader<GameScene, zu::UiWidgetLoader>::loader());
    library.registerLoader("DebugPanel", GenericLoader<DebugPanel, zu::UiWidgetLoader>::loader());
    library.registerLoader("EditorDialog",
                           GenericLoader<EditorDialog, zu::UiWidgetLoader>::loader());
    library.registerLoader("PlayerInfo", GenericLoader<PlayerInfo, zu::UiWidgetLoader>::loader());
}

platform::RefPtr<platform::Node> readGameSceneLayout(const std::string& path,
                                                     platform::Ref* owner) {
    auto library = platform::LoaderLibrary::create();
    // The library has to be filled before the reader uses it to find the classes a layout names.
    registerGameSceneLoaders(*library);
    platform::LayoutReader reader(library);
    return reader.readFile(path, owner);
}

}  // namespace rokka
