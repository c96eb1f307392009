// Packs named pictures into one sprite sheet: a PNG texture plus its property
// list in the sheet format of docs/sprite-sheet-format.md, and a contact sheet
// that shows every frame with its name for review.
#pragma once

#include <string>
#include <vector>

#include "draw.h"

namespace art {

struct Picture {
    std::string name;  // frame name, "card-back-1.png"
    Surface surface;
};

class SpriteSheet {
public:
    void add(std::string name, Surface surface);
    // Writes <folder>/<name>.png and .plist ("pack-1") and the contact sheet at
    // contactPath. Returns false when the frames do not fit a 2048 x 2048 texture.
    bool write(const std::string& folder, const std::string& name, const std::string& contactPath);
    // The picture of that frame name, or null.
    cairo_surface_t* find(const std::string& name) const;

private:
    std::vector<Picture> pictures_;
};

// Writes a surface as PNG; false on failure.
bool writePng(const Surface& s, const std::string& path);
// Writes the opaque surface as baseline JPEG of the given quality.
bool writeJpeg(const Surface& s, const std::string& path, int quality);

}  // namespace art
