#pragma once

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/layout/LoaderLibrary.h"
#include "platform/scene/Node.h"

namespace rokka {

// Every class name the game's layout files may use: the platform's and the
// library's widgets and each custom class of the game, under its own loader.
void registerGameLoaders(platform::LoaderLibrary& library);

// Reads a layout (a path without extension, such as "common/InfoDialog")
// with the game's loaders; null when the file cannot be read.
platform::RefPtr<platform::Node> readLayout(const std::string& path,
                                            platform::Ref* owner = nullptr);

// The same, the root as T: null (logged) when the root is of another class.
template <class T>
platform::RefPtr<T> openLayout(const std::string& path, platform::Ref* owner = nullptr) {
    platform::RefPtr<platform::Node> root = readLayout(path, owner);
    platform::RefPtr<T> typed = platform::dynamicRefCast<T>(root);
    if (root && !typed) {
        platform::log::error("layout %s: the root is not of the expected class", path.c_str());
    }
    return typed;
}

}  // namespace rokka
