#pragma once

#include <string>

namespace platform {

// Reads a property list mapping font names (as screens name them) to the
// font files we ship, and installs each pair with FileSystem::setFontAlias.
// False (logged) when the file is missing or not a dictionary of strings.
bool loadFontAliases(const std::string& plistFile);

}  // namespace platform
