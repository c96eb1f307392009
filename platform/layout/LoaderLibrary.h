#pragma once

#include <map>
#include <string>

#include "platform/base/Ref.h"
#include "platform/layout/NodeLoader.h"

namespace platform {

// The name-to-loader table of one read: the class names a layout file may use.
class LoaderLibrary : public Ref {
public:
    // Only "Node" registered; widget libraries add theirs on top.
    static RefPtr<LoaderLibrary> create();

    // Replaces any loader of the same name.
    void registerLoader(const std::string& className, NodeLoader* loader);
    void unregisterLoader(const std::string& className);
    NodeLoader* getLoader(const std::string& className) const;
    bool hasLoader(const std::string& className) const { return getLoader(className) != nullptr; }

private:
    LoaderLibrary() = default;
    std::map<std::string, RefPtr<NodeLoader>> loaders_;
};

}  // namespace platform
