// Drawing helpers shared by the picture generators: surfaces, colours, shapes,
// suit symbols, text through Pango, and a seeded random source so that every
// run draws the same pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace art {

struct Rgba {
    double r, g, b, a = 1.0;
};

// #rrggbb with an optional alpha.
Rgba hex(uint32_t rgb, double a = 1.0);
Rgba mix(Rgba a, Rgba b, double t);
Rgba lighter(Rgba c, double t);  // towards white
Rgba darker(Rgba c, double t);   // towards black

void setColor(cairo_t* cr, Rgba c);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface newSurface(int w, int h);
Context newContext(const Surface& s);

struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

struct ColorStop {
    double offset;
    Rgba color;
};
// Gradients through the stops: along the line (x0, y0)-(x1, y1), or from the
// circle (x0, y0, r0) out to (x1, y1, r1).
Pattern linearGradient(double x0, double y0, double x1, double y1,
                       std::initializer_list<ColorStop> stops);
Pattern radialGradient(double x0, double y0, double r0, double x1, double y1, double r1,
                       std::initializer_list<ColorStop> stops);

// Fill or stroke the current path in one colour (the path is used up).
void fill(cairo_t* cr, Rgba c);
void stroke(cairo_t* cr, Rgba c, double lineWidth);

// Paths (the caller fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);

// Suits in suit-index order: 0 spades, 1 clubs, 2 diamonds, 3 hearts.
enum Suit { Spades = 0, Clubs = 1, Diamonds = 2, Hearts = 3 };
bool isRed(int suit);
Rgba suitColor(int suit);
// Fills the suit symbol centred at (cx, cy), `size` pixels tall.
void fillSuit(cairo_t* cr, int suit, double cx, double cy, double size, Rgba color);
// The suit's outline as a path, for clips and strokes.
void suitPath(cairo_t* cr, int suit, double cx, double cy, double size);

// Text drawn with Pango. `font` is a Pango description without size
// ("DejaVu Sans Condensed Bold"); px is the em size in pixels.
struct TextStyle {
    std::string font = "DejaVu Sans Condensed Bold";
    double px = 20;
    Rgba color = {1, 1, 1, 1};
    double outline = 0;  // stroke width in pixels, drawn under the fill
    Rgba outlineColor = {0, 0, 0, 1};
    double shadowDy = 0;  // a soft drop shadow below the text
    Rgba shadowColor = {0, 0, 0, 0.5};
    bool fillGradient = false;  // vertical gradient from color to gradientBottom
    Rgba gradientBottom = {1, 1, 1, 1};
};
struct TextBox {
    double w, h;  // ink size
};
TextBox measureText(const std::string& text, const TextStyle& style);
// Draws the text with its ink box centred on (cx, cy).
void drawTextCentered(cairo_t* cr, const std::string& text, const TextStyle& style, double cx,
                      double cy);
// Draws the text with its ink box's top-left corner at (x, y).
void drawTextAt(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);
// Largest px (not above style.px) at which the text fits in maxW x maxH.
TextStyle fitText(const std::string& text, TextStyle style, double maxW, double maxH);

// Deterministic random numbers (splitmix64).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next();
    double uniform(double lo, double hi);
    int range(int lo, int hi);  // inclusive

private:
    uint64_t state_;
};

// Adds grain to every opaque pixel of the surface: luminance noise of
// +-amount (0..255 scale), the same for the three channels.
void addGrain(const Surface& s, double amount, uint64_t seed);

// Soft drop shadow: blurs a copy of the surface's alpha, tints it and draws it
// under the picture, offset by (dx, dy).
void dropShadow(const Surface& s, double dx, double dy, int radius, double opacity);

// Box blur of all four channels, `radius` pixels, three passes (close to Gaussian).
void blur(const Surface& s, int radius);

}  // namespace art
