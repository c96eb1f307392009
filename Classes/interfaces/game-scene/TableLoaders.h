#pragma once

#include <string>

#include "platform/base/Log.h"
#include "platform/base/Ref.h"
#include "platform/layout/LoaderLibrary.h"
#include "platform/scene/Node.h"

namespace rokka {

// The table's classes for layouts: the seats ("UserPlayer", "Player0" ...
// "Player5"), their widgets, the dealer, the trick area and thrown items.
void registerTableLoaders(platform::LoaderLibrary& library);

// Reads a layout with the library's, the texts' and the table's loaders;
// null when it cannot be read.
platform::RefPtr<platform::Node> readTableLayout(const std::string& path,
                                                 platform::Ref* owner = nullptr);

// The same, the root as T: null (logged) when the root is of another class.
template <class T>
platform::RefPtr<T> openTableLayout(const std::string& path, platform::Ref* owner = nullptr) {
    platform::RefPtr<platform::Node> root = readTableLayout(path, owner);
    platform::RefPtr<T> typed = platform::dynamicRefCast<T>(root);
    if (root && !typed) {
        platform::log::error("layout %s: the root is not of the expected class", path.c_str());
    }
    return typed;
}

}  // namespace rokka
