#pragma once

#include "platform/layout/LoaderLibrary.h"

namespace rokka {

// Registers the loaders of the game's text holders: "MultilingualLabel" (the
// text loader's properties) and "MultilingualButton" (the game button's), both
// with the custom property "multilingual_key".
void registerMultilingualLoaders(platform::LoaderLibrary& library);

}  // namespace rokka
