/*
 * Keeps the table from class name to loader, holding a reference to each loader while it stays
 * registered.
 */
#include "platform/layout/LoaderLibrary.h"

namespace platform {

RefPtr<LoaderLibrary> LoaderLibrary::create() {
    RefPtr<LoaderLibrary> library(new LoaderLibrary());
    library->registerLoader("Node", NodeLoader::create());
    return library;
}

void LoaderLibrary::registerLoader(const std::string& className, NodeLoader* loader) {
    // Null removes the name, so a null from getLoader can only mean the name is not registered.
    if (loader == nullptr) {
        loaders_.erase(className);
        return;
    }
    loaders_[className] = loader;
}

void LoaderLibrary::unregisterLoader(const std::string& className) {
    loaders_.erase(className);
}

NodeLoader* LoaderLibrary::getLoader(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

}  // namespace platform
