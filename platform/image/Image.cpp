/*
 * Decodes PNG and JPEG data into tightly packed RGBA bytes with SDL_image, edits those bytes in
 * place and encodes them back to PNG. Loading a file goes through the file layer into decode(),
 * which converts whatever surface the library returns to one fixed byte layout and copies it out
 * row by row. The pixel accessors, the flip and both alpha conversions rely on that layout. The
 * premultiplied flag links premultiply() with savePng(), which divides the alpha out of a copy
 * when the flag is set.
 */
#include "platform/image/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

const FrameProbe::Phase kImageDecodePhase = FrameProbe::phase("image_decode");

// The static local runs its initializer once, even when several threads arrive together. Missing
// PNG or JPEG support is only logged, so callers carry on and fail later at the picture itself.
void ensureImageLibrary() {
    static const bool ready = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted) {
            log::warning("Image: SDL_image lacks PNG or JPEG support: %s", IMG_GetError());
        }
        return true;
    }();
    (void)ready;
}

}  // namespace

// Negative sizes become 0, so 5 by -2 holds no pixels. The member order matters: pixels_ is sized
// from width_ and height_, which must be initialized before it.
Image::Image(int width, int height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

std::optional<Image> Image::decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    ensureImageLibrary();
    if (bytes.empty()) {
        log::error("Image: %s is empty", name.c_str());
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = nullptr;
    {
        // SDL_image keeps which formats it has set up in unguarded globals,
        // and campaign pictures are decoded off the main thread.
        static std::mutex decoding;
        std::lock_guard lock(decoding);
        // The second argument makes SDL_image close rw whether or not decoding succeeds, so it
        // must not be closed again here.
        loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    }
    if (loaded == nullptr) {
        log::error("Image: cannot decode %s: %s", name.c_str(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what at() and
    // set() index by.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        log::error("Image: cannot convert %s: %s", name.c_str(), SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so they are copied one by one. A row 3 pixels wide takes 12 bytes;
    // with a pitch of 16, row 2 starts at byte 32 in the surface but at 24 in the image.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<Image> Image::load(const std::string& filename) {
    FrameProbe::Scope timed(kImageDecodePhase);
    const auto bytes = FileSystem::getInstance()->readBytes(filename);
    if (!bytes) {
        log::error("Image: cannot read %s", filename.c_str());
        return std::nullopt;
    }
    return decode(*bytes, filename);
}

Image::Pixel Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Writes outside the picture are dropped. The pixel is stored as given, so on a premultiplied
// image the caller must pass premultiplied colour.
void Image::set(int x, int y, Pixel px) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    p[0] = px.r;
    p[1] = px.g;
    p[2] = px.b;
    p[3] = px.a;
}

void Image::premultiply() {
    if (premultiplied_) {
        return;
    }
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        const unsigned a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: 3 at alpha 128 gives (384 + 127) / 255 = 2, where
            // plain division would give 1.
            pixels_[i + c] = static_cast<std::uint8_t>((pixels_[i + c] * a + 127) / 255);
        }
    }
    premultiplied_ = true;
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // The middle row of an odd height stays put: with 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = pixels_.data() + y * row;
        std::uint8_t* b = pixels_.data() + (height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Image::savePng(const std::string& fullPath) const {
    ensureImageLibrary();
    if (isEmpty()) {
        log::error("Image: nothing to save to %s", fullPath.c_str());
        return false;
    }
    // PNG wants straight alpha.
    Image straight = *this;
    if (premultiplied_) {
        for (std::size_t i = 0; i < straight.pixels_.size(); i += 4) {
            const unsigned a = straight.pixels_[i + 3];
            // At alpha 0 there is no colour to recover and the division would be by zero; at 255
            // the colour is already straight.
            if (a == 0 || a == 255) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // Rounds to nearest, then clamps, since a colour above its alpha overshoots: 200
                // at alpha 100 gives 510, stored as 255.
                const unsigned v = (straight.pixels_[i + c] * 255 + a / 2) / a;
                straight.pixels_[i + c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
        }
    }
    // The surface borrows the pixels of `straight` instead of copying them, so `straight` must
    // outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        straight.pixels_.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log::error("Image: cannot wrap pixels for %s: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // Encode into memory, then write through the file layer so that a crash
    // never leaves half a file.
    std::vector<std::uint8_t> encoded;
    // The memory stream cannot grow, so the room is set beforehand: 100 by 50 pixels gives 20000 +
    // 1024 + 400 = 21424 bytes.
    const std::size_t capacity = straight.pixels_.size() + 1024 + height_ * 8;
    encoded.resize(capacity);
    SDL_RWops* rw = SDL_RWFromMem(encoded.data(), static_cast<int>(encoded.size()));
    const bool ok = rw != nullptr && IMG_SavePNG_RW(surface, rw, 0) == 0;
    // The stream position is the length of the PNG, so it has to be read before the stream is
    // closed.
    const Sint64 written = ok ? SDL_RWtell(rw) : 0;
    if (rw) {
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(surface);
    if (!ok || written <= 0) {
        log::error("Image: cannot encode %s: %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    encoded.resize(static_cast<std::size_t>(written));
    return FileSystem::getInstance()->writeBytes(fullPath, encoded);
}

}  // namespace platform
