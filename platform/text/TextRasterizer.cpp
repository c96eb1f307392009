/*
 * Turns a text and its style into premultiplied pixels through SDL_ttf, or only into lines and
 * sizes when no drawing is asked for. render() scales points to whole pixels, lays the lines out,
 * shrinks them if the style says so, places them in a box, and then stacks shadow, stroke and fill
 * on a canvas that can be larger than the box. Inside, y runs down from the top of the box; the
 * results go back in points with y up. Fonts come from a cache in open(), and a pointer from it
 * holds until a later open() evicts that font or clearFonts() runs. The caches carry no lock, so
 * calls must not overlap.
 */
#include "platform/text/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace platform {

// One entry of the font cache, found by file, size and outline together. The outline is a setting
// of the TTF_Font itself, so the fill and the stroke of one text need two entries.
struct TextRasterizer::Font {
    std::string file;
    int pixelSize;
    int outline;
    TTF_Font* font;
};

// Lines of a text at one pixel size (pixels, y down).
struct TextRasterizer::Layout {
    std::vector<std::string> lines;
    // Runs parallel to `lines`. A width includes the outline on both sides, and an empty line has
    // width 0.
    std::vector<int> widths;
    int lineSkip = 0;
    int lineHeight = 0;
    int blockWidth = 0;
    int blockHeight = 0;
};

// A style's sizes in pixels at the content scale.
struct TextRasterizer::Scaled {
    float scale = 1;
    int outline = 0;
    float areaW = 0, areaH = 0;
    bool wraps = false;

    // The members are initialised in the order they are declared, so `scale` has to stay first and
    // `areaW` before `wraps`. A content scale of 0 or less counts as 1. An outline of 2 points at
    // scale 1.5 becomes 3 pixels.
    Scaled(const TextStyle& style, float contentScale)
        : scale(contentScale > 0 ? contentScale : 1.0f),
          outline(style.outline
                      ? std::max(0, static_cast<int>(std::lround(style.outlineWidth * scale)))
                      : 0),
          areaW(style.dimensions.width * scale),
          areaH(style.dimensions.height * scale),
          wraps(style.wrap && areaW > 0) {}

    // A side of 0 sets no limit. The half pixel of slack matches the rounding of the box in
    // render(): an area 99.6 wide becomes a box of 100, and a block of 100 still fits because 100
    // <= 100.1.
    bool fits(const Layout& layout) const {
        return (areaW <= 0 || layout.blockWidth <= areaW + 0.5f) &&
               (areaH <= 0 || layout.blockHeight <= areaH + 0.5f);
    }
};

namespace {

const FrameProbe::Phase kFontOpenPhase = FrameProbe::phase("font_open");

struct Bounds {
    int minX, minY, maxX, maxY;
    void add(int x0, int y0, int x1, int y1) {
        minX = std::min(minX, x0);
        minY = std::min(minY, y0);
        maxX = std::max(maxX, x1);
        maxY = std::max(maxY, y1);
    }
};

// Composites `color` through an alpha mask onto premultiplied pixels.
void blendMask(Image& canvas, const std::vector<std::uint8_t>& mask, int maskW, int maskH, int dx,
               int dy, Color4B color) {
    // Pixels that fall outside the canvas are skipped, and this is what cuts the text when the
    // overflow mode is Clamp.
    for (int y = 0; y < maskH; ++y) {
        const int cy = y + dy;
        if (cy < 0 || cy >= canvas.getHeight()) {
            continue;
        }
        for (int x = 0; x < maskW; ++x) {
            const int cx = x + dx;
            if (cx < 0 || cx >= canvas.getWidth()) {
                continue;
            }
            const unsigned m = mask[static_cast<std::size_t>(y) * maskW + x];
            if (m == 0) {
                continue;
            }
            // The mask scales the colour's own alpha. Mask 128 with an opaque red gives a = 128,
            // and over a transparent pixel that stores red 128 and alpha 128, which is already
            // premultiplied.
            const unsigned a = m * color.a / 255;
            std::uint8_t* p =
                canvas.data() + (static_cast<std::size_t>(cy) * canvas.getWidth() + cx) * 4;
            // The weights a and keep add up to 255, so none of the sums below can pass 255 and the
            // narrowing casts lose nothing.
            const unsigned keep = 255 - a;
            p[0] = static_cast<std::uint8_t>((color.r * a + p[0] * keep) / 255);
            p[1] = static_cast<std::uint8_t>((color.g * a + p[1] * keep) / 255);
            p[2] = static_cast<std::uint8_t>((color.b * a + p[2] * keep) / 255);
            p[3] = static_cast<std::uint8_t>(a + p[3] * keep / 255);
        }
    }
}

// Premultiplied `over`: src drawn on dst, same size.
void blendOver(Image& dst, const Image& src) {
    std::uint8_t* d = dst.data();
    const std::uint8_t* s = src.data();
    const std::size_t n = static_cast<std::size_t>(dst.getWidth()) * dst.getHeight() * 4;
    for (std::size_t i = 0; i < n; i += 4) {
        // This stays within a byte only while both images are premultiplied: a source channel is
        // then at most its alpha, and the part kept from dst is at most 255 minus that alpha.
        const unsigned keep = 255 - s[i + 3];
        for (int c = 0; c < 4; ++c) {
            d[i + c] = static_cast<std::uint8_t>(s[i + c] + d[i + c] * keep / 255);
        }
    }
}

// Two passes of a separable box blur on an alpha mask.
void blur(std::vector<std::uint8_t>& mask, int w, int h, int radius) {
    // A radius of 0 leaves the mask as it is. Otherwise w and h must be at least 1, or the clamps
    // below have no valid range; render() returns before this for an empty canvas.
    if (radius <= 0) {
        return;
    }
    std::vector<std::uint8_t> tmp(mask.size());
    // Each output is the mean of `span` neighbours, kept as a running sum so that the cost does
    // not grow with the radius. With radius 1 the row 0 0 255 0 0 becomes 0 85 85 85 0 after one
    // horizontal sweep.
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            int sum = 0;
            for (int x = -radius; x <= radius; ++x) {
                sum += mask[y * w + std::clamp(x, 0, w - 1)];
            }
            for (int x = 0; x < w; ++x) {
                tmp[y * w + x] = static_cast<std::uint8_t>(sum / span);
                // Slides the window by one: the pixel entering on the right is added and the one
                // leaving on the left is taken off. Past the ends the edge pixel is repeated, just
                // as in the starting sum, so the two stay consistent.
                sum += mask[y * w + std::min(x + radius + 1, w - 1)];
                sum -= mask[y * w + std::max(x - radius, 0)];
            }
        }
        // The vertical sweep reads tmp and writes mask, so each pass ends with its result back in
        // mask, ready for the next pass or the caller.
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) {
                sum += tmp[std::clamp(y, 0, h - 1) * w + x];
            }
            for (int y = 0; y < h; ++y) {
                mask[y * w + x] = static_cast<std::uint8_t>(sum / span);
                sum += tmp[std::min(y + radius + 1, h - 1) * w + x];
                sum -= tmp[std::max(y - radius, 0) * w + x];
            }
        }
    }
}

// Where each line goes inside a box of boxW x boxH pixels (y down), and the
// box round all of them.
struct LinePlaces {
    // The top-left corner of each line, outline included, in the order of the layout's lines.
    std::vector<Vec2> places;
    // Starts inside out, so the first add() replaces all four sides whatever its values are.
    Bounds bounds{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                  std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
};

// The coverage of one line of text, white on transparent.
bool renderLine(TTF_Font* font, const std::string& line, std::vector<std::uint8_t>& mask, int& w,
                int& h) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return false;
    }
    // RGBA32 fixes the byte order as R, G, B, A on every platform, so the alpha is at byte 3
    // below. The text is drawn in white, and its coverage is in that alpha alone.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return false;
    }
    w = rgba->w;
    h = rgba->h;
    // The caller's buffer is resized and reused from line to line. On the failure paths above,
    // mask, w and h keep their old contents, so the caller must not use them after a false.
    mask.assign(static_cast<std::size_t>(w) * h, 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, not by w * 4, because a surface may pad its rows.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < w; ++x) {
            mask[static_cast<std::size_t>(y) * w + x] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

TextRasterizer* TextRasterizer::getInstance() {
    static TextRasterizer rasterizer;
    return &rasterizer;
}

TextRasterizer::~TextRasterizer() {
    clearFonts();
}

void TextRasterizer::clearFonts() {
    for (Font* f : fonts_) {
        // A font must not be closed once SDL_ttf has shut down, which may have happened by the
        // time the static instance is destroyed at exit. The entry itself is deleted either way.
        if (TTF_WasInit()) {
            TTF_CloseFont(f->font);
        }
        delete f;
    }
    fonts_.clear();
    // The bytes go after the fonts, since an open font keeps reading glyphs from them. The list of
    // missing names stays, so a name already reported is not logged again.
    files_.clear();
}

TextRasterizer::Font* TextRasterizer::open(const std::string& file, int pixelSize, int outline) {
    // Most recently used last.
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        Font* f = *it;
        if (f->file == file && f->pixelSize == pixelSize && f->outline == outline) {
            // Moves the hit to the back. The front is therefore the least recently used font, the
            // one evicted when the cache is full.
            fonts_.erase(it);
            fonts_.push_back(f);
            return f;
        }
    }
    // A label whose font is not chosen yet (a layout names it after the
    // text, or never) asks for none: nothing to look up, nothing missing.
    if (file.empty()) {
        return nullptr;
    }
    // Timing starts after the cache lookup, so hits do not count towards the phase.
    FrameProbe::Scope timed(kFontOpenPhase);
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error("TextRasterizer: SDL_ttf does not start: %s", TTF_GetError());
        return nullptr;
    }
    // The bytes of a file are shared by all its sizes and outlines, so trying a new size does not
    // read the file again.
    auto bytes = std::find_if(files_.begin(), files_.end(),
                              [&](const auto& entry) { return entry.first == file; });
    if (bytes == files_.end()) {
        FileSystem& files = *FileSystem::getInstance();
        const std::string path = files.fullPathForFilename(files.resolveFontName(file));
        auto data = path.empty() ? std::nullopt : files.readBytes(path);
        if (!data || data->empty()) {
            // Only the log message is held back for a known missing name. The lookup itself runs
            // on each call, so a font that turns up later is still found.
            if (std::find(missing_.begin(), missing_.end(), file) == missing_.end()) {
                log::error("TextRasterizer: no font %s", file.c_str());
                missing_.push_back(file);
            }
            return nullptr;
        }
        files_.emplace_back(file, std::move(*data));
        bytes = files_.end() - 1;
    }
    // SDL does not copy this memory, so files_ must keep it for as long as the font is open.
    // Growth of files_ moves the vectors but not their heap buffers, so earlier fonts keep valid
    // pointers.
    SDL_RWops* rw =
        SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size()));
    // The 1 hands the stream over to SDL_ttf, which closes it together with the font, or at once
    // if opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font == nullptr) {
        log::error("TextRasterizer: font %s does not open: %s", file.c_str(), TTF_GetError());
        return nullptr;
    }
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // Shrinking tries many sizes: keep the most recent ones.
    constexpr std::size_t kMaxOpenFonts = 48;
    // Room is made before the new font is added, so at most 48 are open. A pointer to the evicted
    // font dangles from here on.
    if (fonts_.size() >= kMaxOpenFonts) {
        TTF_CloseFont(fonts_.front()->font);
        delete fonts_.front();
        fonts_.erase(fonts_.begin());
    }
    fonts_.push_back(new Font{file, pixelSize, outline, font});
    return fonts_.back();
}

bool TextRasterizer::layOut(const std::string& text, const TextStyle& style, const Scaled& sized,
                            int pixelSize, Layout& layout) {
    // Measures with the plain font and adds the outline by hand, so layout does not need the
    // stroke font to be open.
    Font* font = open(style.fontFile, pixelSize, 0);
    if (font == nullptr) {
        return false;
    }
    const int outline = sized.outline;
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        if (!s.empty()) {
            TTF_SizeUTF8(font->font, s.c_str(), &w, &h);
        }
        return static_cast<float>(w + 2 * outline);
    };
    // An infinite width leaves only the line breaks in the text itself. The measure includes the
    // outline, so a wrapped line leaves room for it inside the area.
    layout.lines =
        wrap(text, sized.wraps ? sized.areaW : std::numeric_limits<float>::infinity(), measure);
    layout.widths.clear();
    layout.blockWidth = 0;
    for (const std::string& line : layout.lines) {
        layout.widths.push_back(line.empty() ? 0 : static_cast<int>(measure(line)));
        layout.blockWidth = std::max(layout.blockWidth, layout.widths.back());
    }
    layout.lineSkip = TTF_FontLineSkip(font->font);
    layout.lineHeight = TTF_FontHeight(font->font) + 2 * outline;
    // wrap() returns at least one line, so the subtraction cannot go below 0. Three lines with a
    // skip of 20, a font height of 18 and an outline of 2 give 2 * 20 + 22 = 62.
    layout.blockHeight =
        static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + layout.lineHeight;
    return true;
}

int TextRasterizer::shrinkToFit(const std::string& text, const TextStyle& style,
                                const Scaled& sized, int pixelSize, Layout& layout) {
    // Binary search, on the assumption that if a size fits, smaller ones do too. `pixelSize`
    // itself is left out because the caller has already seen it fail. From 20, with 13 the largest
    // that fits, it tries 10, 15, 12, 13 and 14.
    int lo = 1, hi = pixelSize - 1;
    int best = 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        Layout trial;
        if (layOut(text, style, sized, mid, trial) && sized.fits(trial)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last trial may not have been the best one, so the chosen size is laid out again. If
    // nothing fitted, this is size 1, which may still overflow.
    layOut(text, style, sized, best, layout);
    return best;
}

namespace {

LinePlaces placeLines(const std::vector<int>& widths, int lineSkip, int lineHeight, int blockHeight,
                      const TextStyle& style, int boxW, int boxH) {
    // A block taller than the box gets a negative top when centred or at the bottom, so it sticks
    // out above. A block of 62 in a box of 100 starts at 19 when centred.
    const int top = style.vAlignment == TextVAlignment::Top      ? 0
                    : style.vAlignment == TextVAlignment::Bottom ? boxH - blockHeight
                                                                 : (boxH - blockHeight) / 2;
    LinePlaces placed;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int w = widths[i];
        const int x = style.hAlignment == TextHAlignment::Left    ? 0
                      : style.hAlignment == TextHAlignment::Right ? boxW - w
                                                                  : (boxW - w) / 2;
        const int y = top + static_cast<int>(i) * lineSkip;
        placed.places.push_back({static_cast<float>(x), static_cast<float>(y)});
        placed.bounds.add(x, y, x + w, y + lineHeight);
    }
    return placed;
}

struct ShadowPixels {
    int x = 0, y = 0;  // y down
    int blur = 0;
};

// The style's offset has y up, so it is negated here: (2, -2) at scale 2 becomes 4 right and 4
// down.
ShadowPixels shadowPixels(const TextStyle& style, float scale) {
    return {static_cast<int>(std::lround(style.shadowOffset.x * scale)),
            static_cast<int>(std::lround(-style.shadowOffset.y * scale)),
            style.shadow ? static_cast<int>(std::lround(style.shadowBlur * scale)) : 0};
}

// The pixels the picture covers: the box, and unless clamped to it, the
// text and its shadow reaching past it.
Bounds canvasBounds(const Bounds& text, const TextStyle& style, const ShadowPixels& shadow,
                    int boxW, int boxH) {
    // Starts from the box and only grows, so the picture covers the whole box even where the text
    // is smaller.
    Bounds canvas{0, 0, boxW, boxH};
    if (style.overflow != TextOverflow::Clamp) {
        canvas.add(text.minX, text.minY, text.maxX, text.maxY);
        if (style.shadow) {
            canvas.add(text.minX + shadow.x - shadow.blur, text.minY + shadow.y - shadow.blur,
                       text.maxX + shadow.x + shadow.blur, text.maxY + shadow.y + shadow.blur);
        }
    }
    return canvas;
}

// The layer's alpha, blurred and tinted, under the layer.
Image withShadow(const Image& layer, const TextStyle& style, const ShadowPixels& shadow) {
    const int width = layer.getWidth(), height = layer.getHeight();
    Image result(width, height);
    result.setPremultiplied(true);
    if (style.shadow) {
        // The shadow is cast by the finished layer, so it includes the outline and gets fainter
        // with translucent text. A layer alpha of 128 under a shadow alpha of 128 gives 128 * 128
        // / 255 = 64 before any blur.
        std::vector<std::uint8_t> shade(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < shade.size(); ++i) {
            shade[i] = layer.data()[i * 4 + 3];
        }
        blur(shade, width, height, shadow.blur);
        blendMask(result, shade, width, height, shadow.x, shadow.y, style.shadowColor);
    }
    blendOver(result, layer);
    return result;
}

// The outlined (stroke, may be null) and filled lines on a transparent layer
// of the canvas's size.
Image drawLines(const std::vector<std::string>& lines, const std::vector<Vec2>& places,
                const Bounds& canvas, const TextStyle& style, TTF_Font* fill, TTF_Font* stroke,
                int outline) {
    Image layer(canvas.maxX - canvas.minX, canvas.maxY - canvas.minY);
    layer.setPremultiplied(true);
    std::vector<std::uint8_t> mask;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) {
            continue;
        }
        // Moves from box to canvas coordinates; canvas.minX and canvas.minY are negative when
        // something reaches past the left or top of the box.
        const int x = static_cast<int>(places[i].x) - canvas.minX;
        const int y = static_cast<int>(places[i].y) - canvas.minY;
        int w = 0, h = 0;
        if (stroke != nullptr && renderLine(stroke, line, mask, w, h)) {
            blendMask(layer, mask, w, h, x, y, style.outlineColor);
        }
        // The fill goes on after the stroke so that it stays on top. Its place is moved in by the
        // outline because the line's corner is that of the outlined text.
        if (fill != nullptr && renderLine(fill, line, mask, w, h)) {
            blendMask(layer, mask, w, h, x + outline, y + outline, style.color);
        }
    }
    return layer;
}

}  // namespace

RenderedText TextRasterizer::render(const std::string& text, const TextStyle& style,
                                    float contentScale, bool draw) {
    const Scaled sized(style, contentScale);
    RenderedText out;
    out.contentSize = style.dimensions;
    // At least one pixel, however small the font size or scale is.
    int px = std::max(1, static_cast<int>(std::lround(style.fontSize * sized.scale)));
    Layout layout;
    if (!layOut(text, style, sized, px, layout)) {
        return out;
    }
    if (style.overflow == TextOverflow::Shrink && !sized.fits(layout)) {
        px = shrinkToFit(text, style, sized, px, layout);
    }
    // The rounded size goes back to points, so it can differ from the style's: 13 points at scale
    // 1.5 is 19.5, drawn at 20 pixels and reported as 13.33.
    out.fontSize = px / sized.scale;
    out.lines = layout.lines;
    // An empty text still lays out as one line of full height, so its free sides are set to 0
    // explicitly.
    const bool empty = text.empty();
    const int boxW = sized.areaW > 0 ? static_cast<int>(std::lround(sized.areaW))
                                     : (empty ? 0 : layout.blockWidth);
    const int boxH = sized.areaH > 0 ? static_cast<int>(std::lround(sized.areaH))
                                     : (empty ? 0 : layout.blockHeight);
    out.contentSize = {boxW / sized.scale, boxH / sized.scale};
    if (!draw || empty) {
        return out;
    }

    const LinePlaces placed = placeLines(layout.widths, layout.lineSkip, layout.lineHeight,
                                         layout.blockHeight, style, boxW, boxH);
    const ShadowPixels shadow = shadowPixels(style, sized.scale);
    const Bounds canvas = canvasBounds(placed.bounds, style, shadow, boxW, boxH);
    // Happens, for example, with a text of line breaks alone that has no fixed width and no
    // shadow: its box is 0 wide.
    if (canvas.maxX <= canvas.minX || canvas.maxY <= canvas.minY) {
        return out;
    }
    Font* fill = open(style.fontFile, px, 0);
    // Opening the stroke can evict a font, but `fill` was just moved to the back of the cache and
    // eviction takes the front, so it stays open.
    Font* stroke = sized.outline > 0 ? open(style.fontFile, px, sized.outline) : nullptr;
    const Image layer =
        drawLines(layout.lines, placed.places, canvas, style, fill ? fill->font : nullptr,
                  stroke ? stroke->font : nullptr, sized.outline);
    out.image = withShadow(layer, style, shadow);
    // Turns y up: the canvas bottom is measured from the box bottom. A box 40 high with a canvas
    // reaching down to 46 gives -6 pixels, or -3 points at scale 2.
    out.imageOrigin = {canvas.minX / sized.scale, (boxH - canvas.maxY) / sized.scale};
    return out;
}

}  // namespace platform
