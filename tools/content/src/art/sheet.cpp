/*
 * Collects named pictures and turns them into one packed texture, a plist that locates each frame
 * in it, and a labelled contact sheet. Writing a sheet trims the transparent margins, sorts the
 * frames, tries several texture widths, and packs again at the best one before copying pixels and
 * writing the files. The frame records point into the sheet's own picture list, so that list must
 * not change while a write is running. The PNG and JPEG writers at the end also serve the other
 * generators.
 */
#include "sheet.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace art {

namespace {

// The gap around every frame and along the texture's edge keeps a scaled or filtered frame from
// picking up its neighbour's pixels.
constexpr int kPadding = 2;
constexpr int kMaxSide = 2048;

// The picture is borrowed from the sheet. The trimmed box is set by trim, and the place stays at
// 0, 0 until pack fills it in.
struct Frame {
    const Picture* picture;
    int trimX, trimY, w, h;  // trimmed box inside the picture
    int x = 0, y = 0;        // place in the texture
};

// Box of the pixels with any coverage; a fully transparent picture keeps one pixel.
Frame trim(const Picture& p) {
    // Cairo needs pending drawing flushed before the pixels are read directly.
    cairo_surface_t* s = p.surface.get();
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // The box starts inside out, so the first covered pixel sets all four sides, and x1 is still
    // -1 at the end only if no pixel was covered.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            // Each pixel is read as a 32-bit word with alpha in the top byte; even the faintest
            // alpha counts as coverage.
            if ((row[x] >> 24) == 0) {
                continue;
            }
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        return {&p, 0, 0, 1, 1};
    }
    // Both ends are inclusive, hence the + 1: covered columns 3 to 7 give a width of 5.
    return {&p, x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Shelf packing, tallest first. Returns the texture height, or -1 when it overflows.
int pack(std::vector<Frame>& frames, int width) {
    // The frames must arrive sorted by height, since a shelf is as tall as its tallest frame and
    // mixed heights would waste space. Positions are written into the frames as it goes, even when
    // the result is -1.
    int x = kPadding, y = kPadding, shelf = 0;
    for (Frame& f : frames) {
        if (f.w + 2 * kPadding > width) {
            return -1;
        }
        // Starts a new shelf when the frame and its right gap would pass the edge. At width 256,
        // frames 120 wide go to x = 2 and 124; a third would start at 246 and wraps.
        if (x + f.w + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + kPadding;
        shelf = std::max(shelf, f.h);
    }
    int height = y + shelf + kPadding;
    // Rounds the height up to a multiple of 4, for example 301 to 304.
    height = (height + 3) / 4 * 4;
    return height <= kMaxSide ? height : -1;
}

// Takes the frames by value, so sorting them by name for the file leaves the caller's packing
// order alone.
void writePlist(const std::string& path, const std::string& texture, int w, int h,
                std::vector<Frame> frames) {
    std::sort(frames.begin(), frames.end(),
              [](const Frame& a, const Frame& b) { return a.picture->name < b.picture->name; });
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
        << "  <key>format</key><integer>1</integer>\n"
        << "  <key>texture</key><string>" << texture << "</string>\n"
        << "  <key>width</key><integer>" << w << "</integer>\n"
        << "  <key>height</key><integer>" << h << "</integer>\n"
        << "  <key>frames</key>\n  <dict>\n";
    auto integer = [&](const char* key, int v) {
        out << "<key>" << key << "</key><integer>" << v << "</integer>";
    };
    for (const Frame& f : frames) {
        cairo_surface_t* s = f.picture->surface.get();
        out << "    <key>" << f.picture->name << "</key>\n    <dict>\n      ";
        integer("x", f.x);
        integer("y", f.y);
        out << "\n      ";
        integer("w", f.w);
        integer("h", f.h);
        out << "\n      <key>rotated</key><false/>\n      ";
        integer("trimX", f.trimX);
        integer("trimY", f.trimY);
        out << "\n      ";
        // The untrimmed size, together with trimX and trimY, lets a reader put the trimmed box
        // back where it sat in the full picture.
        integer("sourceW", cairo_image_surface_get_width(s));
        integer("sourceH", cairo_image_surface_get_height(s));
        out << "\n    </dict>\n";
    }
    out << "  </dict>\n</dict>\n</plist>\n";
}

void writeContactSheet(const std::vector<Picture>& pictures, const std::string& path) {
    constexpr int kCell = 150, kLabel = 18, kColumns = 8;
    // Rounds up, so 9 pictures take 2 rows of 8 columns.
    int rows = (int(pictures.size()) + kColumns - 1) / kColumns;
    int w = kColumns * kCell, h = rows * (kCell + kLabel);
    Surface sheet = newSurface(w, h);
    Context cr = newContext(sheet);
    for (int y = 0; y < h; y += 10) {
        for (int x = 0; x < w; x += 10) {
            // A checkerboard behind the pictures makes their transparent parts visible.
            bool dark = ((x / 10) + (y / 10)) % 2;
            setColor(cr.get(), dark ? hex(0x5A5F66) : hex(0x6A7078));
            cairo_rectangle(cr.get(), x, y, 10, 10);
            cairo_fill(cr.get());
        }
    }
    TextStyle label;
    label.font = "DejaVu Sans Condensed";
    label.px = 11;
    label.color = hex(0xFFFFFF);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        int cx = int(i % kColumns) * kCell, cy = int(i / kColumns) * (kCell + kLabel);
        double pw = cairo_image_surface_get_width(p.surface.get());
        double ph = cairo_image_surface_get_height(p.surface.get());
        // Shrinks a picture to at most 140 pixels on its longer side but never enlarges it: 280 x
        // 200 is drawn at 0.5, 60 x 60 at 1.
        double scale = std::min(1.0, (kCell - 10) / std::max(pw, ph));
        cairo_save(cr.get());
        cairo_translate(cr.get(), cx + (kCell - pw * scale) / 2, cy + (kCell - ph * scale) / 2);
        cairo_scale(cr.get(), scale, scale);
        cairo_set_source_surface(cr.get(), p.surface.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
        setColor(cr.get(), hex(0x22252A, 0.85));
        cairo_rectangle(cr.get(), cx, cy + kCell, kCell, kLabel);
        cairo_fill(cr.get());
        TextStyle fitted = fitText(p.name, label, kCell - 6, kLabel - 4);
        drawTextCentered(cr.get(), p.name, fitted, cx + kCell / 2.0, cy + kCell + kLabel / 2.0);
    }
    writePng(sheet, path);
}

}  // namespace

// Takes ownership of the surface. Names are not checked for duplicates.
void SpriteSheet::add(std::string name, Surface surface) {
    pictures_.push_back({std::move(name), std::move(surface)});
}

bool SpriteSheet::write(const std::string& folder, const std::string& name,
                        const std::string& contactPath) {
    std::vector<Frame> frames;
    for (const Picture& p : pictures_) {
        frames.push_back(trim(p));
    }
    // Equal heights are ordered by name, so the layout does not depend on the order in which
    // pictures were added.
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
        if (a.h != b.h) {
            return a.h > b.h;
        }
        return a.picture->name < b.picture->name;
    });
    int bestW = -1, bestH = -1;
    for (int width : {256, 512, 1024, 2048}) {
        int height = pack(frames, width);
        if (height < 0) {
            continue;
        }
        // Keeps the smallest area. The comparison is strict, so on a tie the narrower width, tried
        // earlier, stays.
        if (bestW < 0 || long(width) * height < long(bestW) * bestH) {
            bestW = width;
            bestH = height;
        }
    }
    if (bestW < 0) {
        std::cerr << name << ": frames do not fit one texture\n";
        return false;
    }
    // The frames still hold the positions from the last width tried, so they are packed once more
    // at the chosen width.
    pack(frames, bestW);
    Surface texture = newSurface(bestW, bestH);
    {
        Context cr = newContext(texture);
        // Copies pixels and their alpha as they are instead of blending them with the empty
        // texture.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        for (const Frame& f : frames) {
            // Shifts the picture so that its trimmed corner lands on the frame's place: with trimX
            // 5 and x 2, the source starts at -3. The rectangle then keeps the cut margins out of
            // neighbouring frames.
            cairo_set_source_surface(cr.get(), f.picture->surface.get(), f.x - f.trimX,
                                     f.y - f.trimY);
            cairo_rectangle(cr.get(), f.x, f.y, f.w, f.h);
            cairo_fill(cr.get());
        }
    }
    if (!writePng(texture, folder + "/" + name + ".png")) {
        return false;
    }
    writePlist(folder + "/" + name + ".plist", name + ".png", bestW, bestH, frames);
    writeContactSheet(pictures_, contactPath);
    // For reviewing single pictures while drawing: ART_DUMP=folder, one
    // subfolder per sheet (the languages' sheets share frame names).
    if (const char* dump = std::getenv("ART_DUMP")) {
        const std::string sheetDump = std::string(dump) + "/" + name;
        std::filesystem::create_directories(sheetDump);
        for (const Picture& p : pictures_) {
            writePng(p.surface, sheetDump + "/" + p.name);
        }
    }
    std::cout << name << ": " << pictures_.size() << " frames, " << bestW << " x " << bestH << "\n";
    return true;
}

// Returns a borrowed surface that the sheet still owns, so callers must not destroy it. With
// duplicate names the first one added wins.
cairo_surface_t* SpriteSheet::find(const std::string& name) const {
    for (const Picture& p : pictures_) {
        if (p.name == name) {
            return p.surface.get();
        }
    }
    return nullptr;
}

bool writePng(const Surface& s, const std::string& path) {
    cairo_surface_flush(s.get());
    if (cairo_surface_write_to_png(s.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    return true;
}

// JPEG has no alpha, so the top byte of each pixel is dropped; this suits pictures painted opaque
// from edge to edge.
bool writeJpeg(const Surface& s, const std::string& path, int quality) {
    cairo_surface_flush(s.get());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above and reset the other settings, so
    // quality and Huffman optimisation come after this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(w * 3);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
        for (int x = 0; x < w; ++x) {
            // Unpacks the word into bytes in R, G, B order: 0xFF1F6B3F becomes 1F, 6B, 3F.
            row[x * 3 + 0] = (px[x] >> 16) & 0xFF;
            row[x * 3 + 1] = (px[x] >> 8) & 0xFF;
            row[x * 3 + 2] = px[x] & 0xFF;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Writes out the remaining compressed data, so it must run before the file is closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

}  // namespace art
