/*
 * Ties the two layout names to loaders that build the multilingual widgets while reusing the
 * property handling of the plain text and button loaders.
 */
#include "common/MultilingualLoaders.h"

#include "ZUGenericLoader.h"
#include "ZUNodeLoaders.h"
#include "common/MultilingualButton.h"
#include "common/MultilingualLabel.h"

namespace rokka {

void registerMultilingualLoaders(platform::LoaderLibrary& library) {
    library.registerLoader("MultilingualLabel",
                           zu::GenericLoader<MultilingualLabel, zu::UiTextLoader>::loader());
    library.registerLoader("MultilingualButton",
                           zu::GenericLoader<MultilingualButton, zu::ButtonLoader>::loader());
}

}  // namespace rokka
