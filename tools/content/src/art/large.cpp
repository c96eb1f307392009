#include <cmath>
#include <string>

#include "pictures.h"

namespace art {

namespace {

// Backgrounds cover a 2x window of any phone shape: 640 px high (the design
// height) and wide enough for 19.5:9.
constexpr int kBackgroundW = 1400;
constexpr int kBackgroundH = 640;

struct Backdrop {
    Rgba center, edge, pattern;
};

Surface background(const Backdrop& b, uint64_t seed) {
    Surface s = newSurface(kBackgroundW, kBackgroundH);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    const double cx = kBackgroundW / 2.0, cy = kBackgroundH * 0.45;
    const Pattern p = radialGradient(
        cx, cy, 40, cx, cy, kBackgroundW * 0.62,
        {{0, {b.center.r, b.center.g, b.center.b}}, {1, {b.edge.r, b.edge.g, b.edge.b}}});
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
    // A faint damask of suit symbols.
    const int suits[4] = {Spades, Hearts, Clubs, Diamonds};
    int k = 0;
    for (int y = -20; y < kBackgroundH + 60; y += 80) {
        for (int x = (y / 80 % 2) * 60 - 30; x < kBackgroundW + 60; x += 120) {
            fillSuit(cr, suits[k++ % 4], x, y, 34, b.pattern);
        }
    }
    const Pattern v = radialGradient(cx, cy, kBackgroundH * 0.5, cx, cy, kBackgroundW * 0.65,
                                     {{0, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.55}}});
    cairo_set_source(cr, v.get());
    cairo_paint(cr);
    addGrain(s, 5, seed);
    return s;
}

// The felt table of the game scene: an oval of green baize inside a padded
// wooden rail, transparent around it.
Surface table() {
    const int w = 940, h = 560;
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        auto oval = [&](double inset) {
            double r = (h - 2 * inset) / 2.0;
            roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
        };
        // Rail: dark wood with a highlight along the top.
        cairo_new_path(cr);
        oval(6);
        const Pattern wood = linearGradient(
            0, 0, 0, h,
            {{0, {0.52, 0.30, 0.14}}, {0.5, {0.36, 0.19, 0.08}}, {1, {0.22, 0.11, 0.04}}});
        cairo_set_source(cr, wood.get());
        cairo_fill(cr);
        cairo_new_path(cr);
        oval(12);
        stroke(cr, {1, 0.85, 0.6, 0.25}, 2);
        // Stitching along the padded rail.
        cairo_new_path(cr);
        oval(21);
        const double dash[2] = {7, 5};
        cairo_set_dash(cr, dash, 2, 0);
        stroke(cr, {1, 0.9, 0.7, 0.35}, 1.5);
        cairo_set_dash(cr, nullptr, 0, 0);
        // Gold inlay between rail and felt.
        cairo_new_path(cr);
        oval(34);
        stroke(cr, hex(0xD9A441), 3);
        // Felt.
        cairo_new_path(cr);
        oval(38);
        const Pattern felt = radialGradient(
            w / 2.0, h * 0.42, 30, w / 2.0, h / 2.0, w * 0.5,
            {{0, {0.16, 0.55, 0.30}}, {0.7, {0.08, 0.40, 0.20}}, {1, {0.04, 0.26, 0.12}}});
        cairo_set_source(cr, felt.get());
        cairo_fill(cr);
        // Inner shadow of the rail on the felt.
        cairo_save(cr);
        cairo_new_path(cr);
        oval(38);
        cairo_clip(cr);
        cairo_new_path(cr);
        oval(30);
        stroke(cr, hex(0x000000, 0.45), 16);
        cairo_restore(cr);
        // A thin printed line and the game's name on the cloth.
        cairo_new_path(cr);
        oval(90);
        stroke(cr, {1, 1, 0.85, 0.14}, 2);
        TextStyle t;
        t.font = "DejaVu Sans Condensed Bold";
        t.px = 46;
        t.color = {1, 1, 0.85, 0.12};
        drawTextCentered(cr, "ROKKA", t, w / 2.0, h / 2.0);
    }
    addGrain(s, 3, 77);
    return s;
}

// The window icon: a fan of three cards on a felt tile.
// Drawn on a 256-point grid and scaled, so every icon size is drawn sharp
// rather than shrunk from a bitmap.
Surface appIcon(int pixels) {
    const int size = 256;
    Surface s = newSurface(pixels, pixels);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    cairo_scale(cr, pixels / 256.0, pixels / 256.0);
    roundedRect(cr, 8, 8, size - 16, size - 16, 48);
    const Pattern p = radialGradient(128, 110, 10, 128, 128, 170,
                                     {{0, {0.18, 0.58, 0.32}}, {1, {0.04, 0.25, 0.12}}});
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    stroke(cr, hex(0xE0A93A), 8);
    const int suits[3] = {Spades, Hearts, Diamonds};
    const char* ranks[3] = {"A", "K", "Q"};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 128, 210);
        cairo_rotate(cr, (i - 1) * 0.38);
        cairo_translate(cr, -52, -170);
        roundedRect(cr, 0, 0, 104, 146, 11);
        setColor(cr, hex(0xFFFDF6));
        cairo_fill_preserve(cr);
        stroke(cr, hex(0x4A3A22), 2.5);
        TextStyle t;
        t.font = "DejaVu Sans Condensed Bold";
        t.px = 40;
        t.color = suitColor(suits[i]);
        drawTextAt(cr, ranks[i], t, 10, 10);
        fillSuit(cr, suits[i], 62, 92, 58, suitColor(suits[i]));
        cairo_restore(cr);
    }
    return s;
}

}  // namespace

bool writeLargePictures(const std::string& folder) {
    const Backdrop backdrops[3] = {
        {hex(0x1F6B3F), hex(0x06240F), hex(0xFFFFFF, 0.035)},
        {hex(0x1F4F86), hex(0x060F24), hex(0xFFFFFF, 0.035)},
        {hex(0x7A1F2B), hex(0x1E0508), hex(0xFFFFFF, 0.035)},
    };
    for (int i = 0; i < 3; ++i) {
        Surface s = background(backdrops[i], 500 + i);
        if (!writeJpeg(s, folder + "/background-" + std::to_string(i) + ".jpg", 86)) {
            return false;
        }
    }
    return writePng(table(), folder + "/game-table.png") &&
           writePng(appIcon(256), folder + "/app-icon.png");
}

bool writeDesktopIcons(const std::string& folder) {
    for (int pixels : {16, 24, 32, 48, 64, 128, 256, 512}) {
        if (!writePng(appIcon(pixels), folder + "/" + std::to_string(pixels) + ".png")) {
            return false;
        }
    }
    return true;
}

}  // namespace art
