#pragma once

#include <string>

namespace platform {

class Scale9Sprite;
class Sprite;

// Where a widget's picture comes from: an image file (through the texture
// cache) or a frame of the sprite-frame cache.
enum class TextureResType { Local, Plist };

// Points a picture node at the named picture; false (logged by the caches)
// when it is missing, the node then drawing nothing.
bool loadPicture(Scale9Sprite& node, const std::string& name, TextureResType type);
bool loadPicture(Sprite& node, const std::string& name, TextureResType type);

}  // namespace platform
