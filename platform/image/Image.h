#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// An RGBA picture in memory, 8 bits per channel, rows from the top. Decoded
// pictures keep straight alpha until premultiply(); textures are made from
// premultiplied images (see GlTexture).
class Image {
public:
    Image() = default;
    Image(int width, int height);  // transparent black

    // PNG or JPEG bytes; nullopt (logged with `name`) when they do not decode.
    // Safe from any thread.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes,
                                       const std::string& name = "image");
    // Through the file layer (search paths, deciphering).
    static std::optional<Image> load(const std::string& filename);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }
    std::span<const std::uint8_t> pixels() const { return pixels_; }

    struct Pixel {
        std::uint8_t r, g, b, a;
        bool operator==(const Pixel&) const = default;
    };
    // x from the left, y from the top; out of range reads transparent black.
    Pixel at(int x, int y) const;
    void set(int x, int y, Pixel p);

    bool isPremultiplied() const { return premultiplied_; }
    void premultiply();
    // Marks pixels that are already premultiplied (read back from the GPU).
    void setPremultiplied(bool premultiplied) { premultiplied_ = premultiplied; }
    void flipVertically();

    // Writes a PNG to a full path (atomically, through the file layer).
    bool savePng(const std::string& fullPath) const;

private:
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
