#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include "pictures.h"

namespace art {

namespace {

struct Stroke {
    int x0, x1, y;  // thousandths of the picture's width and height; y from the top
};

// Horizontal runs of covered pixels on `rows` evenly spaced scan lines; gaps
// narrower than a few pixels are bridged, since the stencil lines are 2 wide.
std::vector<Stroke> scan(cairo_surface_t* s, int rows) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<Stroke> strokes;
    for (int r = 0; r < rows; ++r) {
        int y = int((r + 0.5) * h / rows);
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        int start = -1, lastOn = -100;
        for (int x = 0; x <= w; ++x) {
            bool on = x < w && (row[x] >> 24) >= 128;
            if (on) {
                if (start < 0) {
                    start = x;
                }
                lastOn = x;
            } else if (start >= 0 && x - lastOn > 6) {
                strokes.push_back({start * 1000 / w, (lastOn + 1) * 1000 / w, y * 1000 / h});
                start = -1;
            }
        }
    }
    return strokes;
}

}  // namespace

bool writeLogoStencil(cairo_surface_t* logo, const std::string& picture, const std::string& path,
                      int count) {
    cairo_surface_flush(logo);
    // The most scan lines whose runs still number at most `count`; then split
    // the longest runs until there are exactly `count`.
    std::vector<Stroke> strokes;
    for (int rows = 8; rows <= count; ++rows) {
        std::vector<Stroke> candidate = scan(logo, rows);
        if (int(candidate.size()) > count) {
            break;
        }
        strokes = std::move(candidate);
    }
    if (strokes.empty()) {
        return false;
    }
    while (int(strokes.size()) < count) {
        auto longest = std::max_element(strokes.begin(), strokes.end(),
                                        [](auto& a, auto& b) { return a.x1 - a.x0 < b.x1 - b.x0; });
        int mid = (longest->x0 + longest->x1) / 2;
        Stroke right{mid, longest->x1, longest->y};
        longest->x1 = mid;
        strokes.push_back(right);
    }
    std::sort(strokes.begin(), strokes.end(), [](const Stroke& a, const Stroke& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
           "  <key>picture</key><string>"
        << picture << "</string>\n  <key>strokes</key>\n  <array>\n";
    for (const Stroke& s : strokes) {
        out << "    <array><integer>" << s.x0 << "</integer><integer>" << s.x1
            << "</integer><integer>" << s.y << "</integer></array>\n";
    }
    out << "  </array>\n</dict>\n</plist>\n";
    return static_cast<bool>(out);
}

}  // namespace art
