#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace platform {

// A picture the renderer can sample. The headless core only needs its size;
// the GL backend derives a class that owns the GL texture.
class Texture : public Ref {
public:
    virtual int getPixelsWide() const = 0;
    virtual int getPixelsHigh() const = 0;
    // True when the colour channels are already multiplied by alpha.
    virtual bool hasPremultipliedAlpha() const { return true; }
    // Size in points at the given content scale factor.
    Size getContentSize(float contentScale) const {
        return {getPixelsWide() / contentScale, getPixelsHigh() / contentScale};
    }
};

}  // namespace platform
