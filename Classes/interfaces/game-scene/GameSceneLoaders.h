#pragma once

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/layout/LoaderLibrary.h"
#include "platform/scene/Node.h"

namespace rokka {

// The game scene's classes for layouts on top of the game's and the table's:
// "GameScene", "DebugPanel", "EditorDialog", "PlayerInfo".
void registerGameSceneLoaders(platform::LoaderLibrary& library);

// Reads a layout with every loader of the game; null when it cannot be read.
platform::RefPtr<platform::Node> readGameSceneLayout(const std::string& path,
                                                     platform::Ref* owner = nullptr);

// The same, the root as T: null (logged) when the root is of another class.
template <class T>
platform::RefPtr<T> openGameSceneLayout(const std::string& path, platform::Ref* owner = nullptr) {
    platform::RefPtr<platform::Node> root = readGameSceneLayout(path, owner);
    platform::RefPtr<T> typed = platform::dynamicRefCast<T>(root);
    if (root && !typed) {
        platform::log::error("layout %s: the root is not of the expected class", path.c_str());
    }
    return typed;
}

}  // namespace rokka
