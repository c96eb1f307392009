#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/image/Image.h"

namespace platform {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };
// What a label does with text that does not fit its fixed area.
enum class TextOverflow {
    None,    // draws past the area
    Clamp,   // cuts the text at the area's edges
    Shrink,  // lowers the font size until it fits
};

// How a text is drawn. Sizes and offsets are in points; the rasteriser works
// at a content scale (pixels per point) so that text stays crisp.
struct TextStyle {
    std::string fontFile;  // resolved through the file layer's font aliases
    float fontSize = 12;
    Color4B color{255, 255, 255, 255};
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    // A fixed area; a width above 0 wraps lines at words (and inside words
    // too long for a line), a 0 size follows the text.
    Size dimensions;
    TextOverflow overflow = TextOverflow::None;
    bool wrap = true;  // with a fixed width
    bool outline = false;
    Color4B outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;
    bool shadow = false;
    Color4B shadowColor{0, 0, 0, 255};
    Vec2 shadowOffset{2, -2};  // y up
    int shadowBlur = 0;        // box-blur radius, points

    bool operator==(const TextStyle&) const = default;
};

// A laid-out (and maybe drawn) text.
struct RenderedText {
    Size contentSize;    // the area (or the text's box), points
    float fontSize = 0;  // after shrinking
    std::vector<std::string> lines;
    // Premultiplied pixels, with `imageOrigin` the place of their lower-left
    // corner relative to the content box's lower-left corner (points); the
    // image reaches past the box by outline, shadow and overflow.
    Image image;
    Vec2 imageOrigin;
};

// Text on SDL_ttf. Fonts are opened once per file and pixel size.
class TextRasterizer {
public:
    static TextRasterizer* getInstance();

    // Lays out only (sizes and lines) when `draw` is false. A font that does
    // not open gives an empty result with the area's size (logged once).
    RenderedText render(const std::string& text, const TextStyle& style, float contentScale,
                        bool draw);
    // Closes every open font.
    void clearFonts();

    // Splits UTF-8 text into lines no wider than `maxWidth` as measured by
    // `width` (words first, then characters); '\n' always breaks.
    template <class Measure>
    static std::vector<std::string> wrap(const std::string& text, float maxWidth, Measure width);

    ~TextRasterizer();

private:
    TextRasterizer() = default;
    struct Font;
    struct Layout;
    struct Scaled;
    Font* open(const std::string& file, int pixelSize, int outline);
    // The lines at one pixel size; false when the font does not open.
    bool layOut(const std::string& text, const TextStyle& style, const Scaled& sized, int pixelSize,
                Layout& layout);
    // The largest pixel size below `pixelSize` whose lines fit the area (at
    // least 1), laid out into `layout`.
    int shrinkToFit(const std::string& text, const TextStyle& style, const Scaled& sized,
                    int pixelSize, Layout& layout);

    std::vector<Font*> fonts_;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files_;
    std::vector<std::string> missing_;
};

template <class Measure>
std::vector<std::string> TextRasterizer::wrap(const std::string& text, float maxWidth,
                                              Measure width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        std::string line;
        std::size_t i = 0;
        while (i <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', i);
            if (space == std::string::npos) {
                space = paragraph.size();
            }
            const std::string word = paragraph.substr(i, space - i);
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (line.empty() || width(candidate) <= maxWidth) {
                line = candidate;
            } else {
                lines.push_back(line);
                line = word;
            }
            // A word wider than a line is cut between characters.
            while (width(line) > maxWidth) {
                std::size_t cut = 0, next = 0;
                while (next < line.size()) {
                    std::size_t after = next + 1;
                    while (after < line.size() &&
                           (static_cast<unsigned char>(line[after]) & 0xC0) == 0x80) {
                        ++after;
                    }
                    if (cut > 0 && width(line.substr(0, after)) > maxWidth) {
                        break;
                    }
                    cut = next = after;
                }
                if (cut == 0 || cut >= line.size()) {
                    break;
                }
                lines.push_back(line.substr(0, cut));
                line = line.substr(cut);
            }
            i = space + 1;
        }
        lines.push_back(line);
        if (newline == std::string::npos) {
            break;
        }
        start = newline + 1;
    }
    return lines;
}

}  // namespace platform
