/*
 * Passes the string pairs of one property list to the shared FileSystem instance, where
 * resolveFontName can then find them.
 */
#include "platform/files/FontAliases.h"

#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/files/FileSystem.h"

namespace platform {

bool loadFontAliases(const std::string& plistFile) {
    const auto plist = readPropertyListFile(plistFile);
    if (!plist || !plist->isMap()) {
        log::error("Font aliases: %s is not a dictionary", plistFile.c_str());
        return false;
    }
    bool ok = true;
    for (const auto& [name, file] : plist->asMap()) {
        if (!file.isString()) {
            log::error("Font aliases: %s maps to no file name", name.c_str());
            // A bad entry is skipped, not fatal: the remaining pairs are still installed, so false
            // can mean a partly loaded list.
            ok = false;
            continue;
        }
        FileSystem::getInstance()->setFontAlias(name, file.asString());
    }
    return ok;
}

}  // namespace platform
