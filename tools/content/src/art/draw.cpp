/*
 * Provides the drawing tools for the art code: colours, surfaces, gradients, shapes, suit symbols,
 * text, random numbers and pixel effects. Shape functions only add to the current cairo path, and
 * a later fill or stroke paints and clears it. Text is laid out by Pango and placed by its visible
 * ink, with measuring and drawing sharing one layout setup so that their sizes agree. The pixel
 * effects work on a finished surface in place, so drawing through a context should be complete
 * before they run.
 */
#include "draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace art {

Rgba hex(uint32_t rgb, double a) {
    // Splits 0xRRGGBB into fractions: 0x1450C8 gives 20/255, 80/255 and 200/255. Bits above the
    // low 24 are ignored, and opacity comes only from a.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Returns a at t = 0 and b at t = 1, blending opacity as well. t isn't clamped, so values outside
// 0 to 1 can leave the colour range.
Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba lighter(Rgba c, double t) {
    // The white target takes c's own alpha, so only the colour moves: a channel of 0.5 with t 0.12
    // becomes 0.56. darker does the same towards black.
    return mix(c, {1, 1, 1, c.a}, t);
}
Rgba darker(Rgba c, double t) {
    return mix(c, {0, 0, 0, c.a}, t);
}

void setColor(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Surface newSurface(int w, int h) {
    // Cairo clears a new image surface, so it starts fully transparent.
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
}

Context newContext(const Surface& s) {
    Context cr(cairo_create(s.get()));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_BEST);
    return cr;
}

namespace {

Pattern withStops(cairo_pattern_t* pattern, std::initializer_list<ColorStop> stops) {
    for (const ColorStop& stop : stops) {
        const Rgba& c = stop.color;
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, c.r, c.g, c.b, c.a);
    }
    return Pattern(pattern);
}

}  // namespace

Pattern linearGradient(double x0, double y0, double x1, double y1,
                       std::initializer_list<ColorStop> stops) {
    return withStops(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

Pattern radialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                       std::initializer_list<ColorStop> stops) {
    return withStops(cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops);
}

void fill(cairo_t* cr, Rgba c) {
    setColor(cr, c);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Rgba c, double lineWidth) {
    setColor(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, or the corner arcs would overlap: a 20 by 10 box
    // with r 8 uses 5.
    r = std::min({r, w / 2, h / 2});
    // Starts a separate sub-path, so no line is drawn from an earlier point to the first arc.
    // Earlier shapes stay in the path, so callers clear it when they want this one alone.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn makes the first outer point face up when rotation is 0. Outer
        // and inner points alternate, so 8 points give 16 corners, 22.5 degrees apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

bool isRed(int suit) {
    return suit == Diamonds || suit == Hearts;
}

Rgba suitColor(int suit) {
    return isRed(suit) ? hex(0xCC1424) : hex(0x16181D);
}

namespace {

// Suit outlines in a unit box centred on the origin, y down.
void unitHeart(cairo_t* cr) {
    // Starts at the bottom tip, climbs the left side to the notch at (0, -0.28) and comes down the
    // right with the same numbers mirrored. Change both sides together to keep the heart even.
    cairo_move_to(cr, 0, 0.46);
    cairo_curve_to(cr, -0.16, 0.30, -0.5, 0.08, -0.5, -0.17);
    cairo_curve_to(cr, -0.5, -0.36, -0.37, -0.47, -0.25, -0.47);
    cairo_curve_to(cr, -0.12, -0.47, -0.03, -0.39, 0, -0.28);
    cairo_curve_to(cr, 0.03, -0.39, 0.12, -0.47, 0.25, -0.47);
    cairo_curve_to(cr, 0.37, -0.47, 0.5, -0.36, 0.5, -0.17);
    cairo_curve_to(cr, 0.5, 0.08, 0.16, 0.30, 0, 0.46);
    cairo_close_path(cr);
}

void unitDiamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.11, -0.31, 0.24, -0.15, 0.39, 0);
    cairo_curve_to(cr, 0.24, 0.15, 0.11, 0.31, 0, 0.5);
    cairo_curve_to(cr, -0.11, 0.31, -0.24, 0.15, -0.39, 0);
    cairo_curve_to(cr, -0.24, -0.15, -0.11, -0.31, 0, -0.5);
    cairo_close_path(cr);
}

void unitSpade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.16, -0.31, 0.49, -0.13, 0.49, 0.1);
    cairo_curve_to(cr, 0.49, 0.27, 0.37, 0.36, 0.25, 0.36);
    cairo_curve_to(cr, 0.15, 0.36, 0.08, 0.31, 0.04, 0.24);
    cairo_curve_to(cr, 0.05, 0.35, 0.10, 0.43, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.10, 0.43, -0.05, 0.35, -0.04, 0.24);
    cairo_curve_to(cr, -0.08, 0.31, -0.15, 0.36, -0.25, 0.36);
    cairo_curve_to(cr, -0.37, 0.36, -0.49, 0.27, -0.49, 0.1);
    cairo_curve_to(cr, -0.49, -0.13, -0.16, -0.31, 0, -0.5);
    cairo_close_path(cr);
}

// The club as one outline: three lobes joined by concave necks, then the stem.
void unitClub(cairo_t* cr) {
    const double r = 0.215;
    const double tx = 0, ty = -0.27, lx = -0.255, ly = 0.07, rx = 0.255, ry = 0.07;
    // Clockwise (in y-down space): top lobe, right lobe, stem, left lobe.
    cairo_new_sub_path(cr);
    // cairo_arc adds a straight line from the current point to its start, so the curves between
    // lobes need only end close to the next arc. Angles grow clockwise here, and this lobe runs
    // from lower left over the top to lower right.
    cairo_arc(cr, tx, ty, r, M_PI * 0.78, M_PI * 2.22);
    cairo_curve_to(cr, 0.08, -0.07, 0.09, -0.08, rx - 0.16, ry - 0.15);
    cairo_arc(cr, rx, ry, r, M_PI * 1.22, M_PI * 2.75);
    cairo_curve_to(cr, 0.12, 0.24, 0.06, 0.16, 0.045, 0.12);
    cairo_curve_to(cr, 0.05, 0.30, 0.10, 0.42, 0.2, 0.5);
    cairo_line_to(cr, -0.2, 0.5);
    cairo_curve_to(cr, -0.10, 0.42, -0.05, 0.30, -0.045, 0.12);
    cairo_curve_to(cr, -0.06, 0.16, -0.12, 0.24, lx + 0.11, ly + 0.19);
    cairo_arc(cr, lx, ly, r, M_PI * 0.25, M_PI * 1.78);
    cairo_curve_to(cr, -0.09, -0.08, -0.08, -0.07, tx - 0.165, ty + 0.14);
    cairo_close_path(cr);
    // Fill the middle so no gap remains between the lobes.
    cairo_new_sub_path(cr);
    // This disc overlaps the outline, so the path needs the winding fill rule that fillSuit sets;
    // with even-odd, the overlap would become a hole.
    cairo_arc(cr, 0, -0.02, 0.14, 0, 2 * M_PI);
    cairo_close_path(cr);
}

}  // namespace

void suitPath(cairo_t* cr, int suit, double cx, double cy, double size) {
    // The transform applies as points are added, so restoring it afterwards keeps the finished
    // path in place. size is the side of the unit box in the caller's units, and an unlisted suit
    // draws a heart.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
        case Spades:
            unitSpade(cr);
            break;
        case Clubs:
            unitClub(cr);
            break;
        case Diamonds:
            unitDiamond(cr);
            break;
        default:
            unitHeart(cr);
            break;
    }
    cairo_restore(cr);
}

void fillSuit(cairo_t* cr, int suit, double cx, double cy, double size, Rgba color) {
    cairo_save(cr);
    // Drops any path the caller had begun, so only the suit is filled. The path isn't part of the
    // saved state and doesn't come back with the restore, while the caller's colour and fill rule
    // do.
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    suitPath(cr, suit, cx, cy, size);
    fill(cr, color);
    cairo_restore(cr);
}

namespace {

// Returns a layout that the caller must release with g_object_unref. Hinting is off for shapes and
// metrics, so glyphs aren't fitted to the pixel grid and sizes measured on one surface hold on
// another.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = pango_font_description_from_string(style.font.c_str());
    // An absolute size is in pixels, not points, so the result doesn't depend on a screen
    // resolution setting.
    pango_font_description_set_absolute_size(desc, style.px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

// Ink rectangle in pixels (floating) of a layout drawn at the origin.
void inkRect(PangoLayout* layout, double& x, double& y, double& w, double& h) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    x = ink.x / double(PANGO_SCALE);
    y = ink.y / double(PANGO_SCALE);
    w = ink.width / double(PANGO_SCALE);
    h = ink.height / double(PANGO_SCALE);
}

}  // namespace

TextBox measureText(const std::string& text, const TextStyle& style) {
    // The tiny surface only supplies a context for the layout; nothing is drawn on it.
    Surface s = newSurface(4, 4);
    Context cr = newContext(s);
    PangoLayout* layout = makeLayout(cr.get(), text, style);
    double x, y, w, h;
    inkRect(layout, x, y, w, h);
    g_object_unref(layout);
    // The outline is centred on the glyph edge and adds half its width on each side, hence one
    // full width in total. The shadow isn't counted.
    return {w + style.outline, h + style.outline};
}

void drawTextAt(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y) {
    PangoLayout* layout = makeLayout(cr, text, style);
    double ix, iy, iw, ih;
    inkRect(layout, ix, iy, iw, ih);
    // Shifts the layout so that the visible ink, outline included, starts at (x, y). With x 9, an
    // ink offset of 3 and an outline of 4, ox is 8: the ink begins at 11 and its outline at 9.
    double ox = x - ix + style.outline / 2, oy = y - iy + style.outline / 2;
    cairo_save(cr);
    if (style.shadowDy != 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, ox, oy + style.shadowDy);
        pango_cairo_layout_path(cr, layout);
        setColor(cr, style.shadowColor);
        if (style.outline > 0) {
            cairo_set_line_width(cr, style.outline);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    // The outline is painted before the fill, which then covers its inner half, so about half of
    // the set width remains visible outside the letters.
    if (style.outline > 0) {
        setColor(cr, style.outlineColor);
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (style.fillGradient) {
        const Pattern p =
            linearGradient(0, y, 0, y + ih, {{0, style.color}, {1, style.gradientBottom}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    } else {
        fill(cr, style.color);
    }
    cairo_restore(cr);
    g_object_unref(layout);
}

void drawTextCentered(cairo_t* cr, const std::string& text, const TextStyle& style, double cx,
                      double cy) {
    TextBox box = measureText(text, style);
    drawTextAt(cr, text, style, cx - box.w / 2, cy - box.h / 2);
}

// Only shrinks the text, in 0.5 px steps, and works on its own copy of the style. It gives up once
// the size is 6 or less, so the result may still be too large for the box; starting from 6.25 it
// can end at 5.75.
TextStyle fitText(const std::string& text, TextStyle style, double maxW, double maxH) {
    while (style.px > 6) {
        TextBox box = measureText(text, style);
        if (box.w <= maxW && box.h <= maxH) {
            break;
        }
        style.px -= 0.5;
    }
    return style;
}

uint64_t Random::next() {
    // The state moves on by a fixed step and the lines below scramble a copy of it, so the same
    // seed repeats the same sequence.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::uniform(double lo, double hi) {
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53 to get a
    // fraction from 0 up to but not including 1.
    return lo + (hi - lo) * (next() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::range(int lo, int hi) {
    // Both ends are included: range(1, 6) takes the remainder by 6 and adds 1. hi must not be
    // below lo, as hi = lo - 1 would divide by zero.
    return lo + int(next() % uint64_t(hi - lo + 1));
}

void addGrain(const Surface& s, double amount, uint64_t seed) {
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    Random rnd(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            int a = int(p >> 24);
            if (a == 0) {
                continue;
            }
            // Colours are stored multiplied by alpha, so the noise is scaled too: an amount of 8
            // at alpha 128 gives about 4 either way. All three channels share one n, which changes
            // brightness more than hue.
            int n = int(std::lround(rnd.uniform(-amount, amount) * a / 255.0));
            auto ch = [&](int shift) {
                int v = int((p >> shift) & 0xFF) + n;
                // The upper limit is the pixel's alpha, not 255, because a premultiplied channel
                // may not exceed it.
                return uint32_t(std::clamp(v, 0, a)) << shift;
            };
            row[x] = (uint32_t(a) << 24) | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(s.get());
}

// Averages each pixel with its neighbours along rows, then columns, and repeats this three times,
// which comes close to a Gaussian blur. A running sum keeps the work per pixel the same for every
// radius. Each line is copied first, since results overwrite the pixels still needed for later
// sums.
void blur(const Surface& s, int radius) {
    if (radius < 1) {
        return;
    }
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    std::vector<int> line(std::max(w, h) * 4);
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w : h, m = horizontal ? h : w;
        for (int j = 0; j < m; ++j) {
            auto at = [&](int i) -> unsigned char* {
                return horizontal ? data + j * stride + i * 4 : data + i * stride + j * 4;
            };
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < 4; ++c) {
                    line[i * 4 + c] = at(i)[c];
                }
            }
            int sum[4] = {0, 0, 0, 0};
            // The divisor stays the same at the borders, so pixels outside count as transparent.
            // With radius 5, the first pixel of a solid 255 row sums 6 of 11 values and becomes
            // 139.
            int count = 2 * radius + 1;
            for (int k = -radius; k <= radius; ++k) {
                if (k >= 0 && k < n) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += line[k * 4 + c];
                    }
                }
            }
            for (int i = 0; i < n; ++i) {
                for (int c = 0; c < 4; ++c) {
                    at(i)[c] = (unsigned char)(sum[c] / count);
                }
                // Slides the window one pixel on: the leftmost value leaves and the next on the
                // right enters, each only if it lies inside the line.
                int out = i - radius, in = i + radius + 1;
                for (int c = 0; c < 4; ++c) {
                    if (out >= 0) {
                        sum[c] -= line[out * 4 + c];
                    }
                    if (in < n) {
                        sum[c] += line[in * 4 + c];
                    }
                }
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    cairo_surface_mark_dirty(s.get());
}

// Paints the shadow from the picture's own alpha, shifted by dx and dy, then puts the picture back
// on top. The surface doesn't grow, so the art needs transparent space around it or the shadow is
// cut at the edge.
void dropShadow(const Surface& s, double dx, double dy, int radius, double opacity) {
    int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    Surface shadow = newSurface(w, h);
    {
        Context cr = newContext(shadow);
        cairo_set_source_rgba(cr.get(), 0, 0, 0, opacity);
        cairo_mask_surface(cr.get(), s.get(), dx, dy);
    }
    blur(shadow, radius);
    Surface copy = newSurface(w, h);
    {
        Context cr = newContext(copy);
        cairo_set_source_surface(cr.get(), shadow.get(), 0, 0);
        cairo_paint(cr.get());
        cairo_set_source_surface(cr.get(), s.get(), 0, 0);
        cairo_paint(cr.get());
    }
    Context cr = newContext(s);
    // Replaces the old pixels instead of blending over them; otherwise half-transparent parts of
    // the picture would be counted twice.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), copy.get(), 0, 0);
    cairo_paint(cr.get());
}

}  // namespace art
