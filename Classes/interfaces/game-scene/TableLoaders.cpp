/*
 * Ties the class names of table layouts to loaders for the seats, cards, labels and thrown items.
 * Registration only fills the library it is given and reads no layout. Reading is a separate path
 * that takes no library, so names a caller registered in its own library are not handed on to it.
 */
#include "interfaces/game-scene/TableLoaders.h"

#include "ZUGenericLoader.h"
#include "ZUNodeLoaders.h"
#include "common/GameLoaders.h"
#include "common/MultilingualLoaders.h"
#include "interfaces/game-scene/nodes/AiPlayer.h"
#include "interfaces/game-scene/nodes/AvatarSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/game-scene/nodes/FinishingAnimation.h"
#include "interfaces/game-scene/nodes/PlayCardContainer.h"
#include "interfaces/game-scene/nodes/PlayedCollection.h"
#include "interfaces/game-scene/nodes/PointsLabel.h"
#include "interfaces/game-scene/nodes/ThrowItem.h"
#include "interfaces/game-scene/nodes/UserPlayer.h"
#include "platform/layout/LayoutReader.h"

namespace rokka {

void registerTableLoaders(platform::LoaderLibrary& library) {
    using zu::GenericLoader;
    library.registerLoader("UserPlayer", GenericLoader<UserPlayer, zu::UiWidgetLoader>::loader());
    // The index becomes part of the name and is also passed to the loader: "Player0" gets
    // loader(0) and "Player5" gets loader(5), all for AiPlayer. The bound equals
    // GameScene::kSeatCount but is written out here, so raising that constant alone would add no
    // "Player6".
    for (unsigned index = 0; index < 6; ++index) {
        library.registerLoader("Player" + std::to_string(index),
                               GenericLoader<AiPlayer, zu::UiWidgetLoader>::loader(index));
    }
    library.registerLoader("AvatarSprite",
                           GenericLoader<AvatarSprite, zu::UiWidgetLoader>::loader());
    // This one pairs with a text loader, and CardSpriteCollection below with a node loader, unlike
    // the widgets around them.
    library.registerLoader("PointsLabel", GenericLoader<PointsLabel, zu::UiTextLoader>::loader());
    library.registerLoader("FinishingAnimation",
                           GenericLoader<FinishingAnimation, zu::UiWidgetLoader>::loader());
    library.registerLoader("CardSpriteCollection",
                           GenericLoader<CardSpriteCollection, zu::NodeV3Loader>::loader());
    library.registerLoader("PlayCardContainer",
                           GenericLoader<PlayCardContainer, zu::UiWidgetLoader>::loader());
    library.registerLoader("PlayedCollection",
                           GenericLoader<PlayedCollection, zu::UiWidgetLoader>::loader());
    library.registerLoader("ThrowItem", GenericLoader<ThrowItem, zu::UiWidgetLoader>::loader());
}

platform::RefPtr<platform::Node> readTableLayout(const std::string& path, platform::Ref* owner) {
    return readLayout(path, owner);
}

}  // namespace rokka
