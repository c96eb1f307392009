// The logos of the sample sister games the test configuration lists: app
// icons in the look of the game's own art (a gold rim round a glossy field,
// a motif, the name in the logo's gold letters).
#include <cmath>
#include <functional>
#include <string>

#include "pictures.h"

namespace art {

namespace {

// Side of the square logo in pixels. The motifs use fixed coordinates in this space, with 100 as
// the horizontal middle, so changing the size alone would leave them off centre.
constexpr int kSize = 200;

// x and y are the centre of the card: the origin moves there before the turn, so the card rotates
// about its own middle. The suit sits 8% of the height above the centre at 55% of the width, which
// for the default 56 x 80 card is 6.4 px up and 30.8 px in size.
void card(cairo_t* cr, double x, double y, double angle, int suit, double w = 56, double h = 80) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    drawSuitCard(cr, -w / 2, -h / 2, w, h, suit, 0, -h * 0.08, w * 0.55);
    cairo_restore(cr);
}

void cardFan(cairo_t* cr, std::initializer_list<int> suits, double spread) {
    const int n = static_cast<int>(suits.size());
    int i = 0;
    for (int suit : suits) {
        const double a = (i - (n - 1) / 2.0) * spread;
        card(cr, 100 + std::sin(a) * 60, 150 - std::cos(a) * 60 - 10, a, suit);
        ++i;
    }
}

void chipDisc(cairo_t* cr, double cx, double cy, double r, Rgba base) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fill(cr, base);
    cairo_set_line_width(cr, r * 0.22);
    setColor(cr, hex(0xFFFFFF, 0.9));
    const double dash[2] = {r * 0.35, r * 0.35};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The dash pattern stays in the context until it is replaced, so without this reset the dark
    // rim stroked last would be broken up too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    fill(cr, lighter(base, 0.15));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    stroke(cr, darker(base, 0.5), 2);
}

// The pip count picks a row of the table below, so it has to lie between 0 and 6. The pips are
// placed after the turn and therefore rotate with the face; at size 46 they lie up to 12 px from
// the centre on each axis.
void die(cairo_t* cr, double cx, double cy, double size, double angle, int pips, Rgba pip) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -size / 2, -size / 2, size, size, size * 0.18);
    setColor(cr, hex(0xFFFDF6));
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x5E4A2A), 1.5);
    static const double spots[7][6][2] = {{},
                                          {{0, 0}},
                                          {{-1, -1}, {1, 1}},
                                          {{-1, -1}, {0, 0}, {1, 1}},
                                          {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                          {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                          {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
    for (int i = 0; i < pips; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, spots[pips][i][0] * size * 0.26, spots[pips][i][1] * size * 0.26, size * 0.09,
                  0, 2 * M_PI);
        fill(cr, pip);
    }
    cairo_restore(cr);
}

void caroGrid(cairo_t* cr) {
    const double x0 = 46, y0 = 34, step = 27;
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0xFFFFFF, 0.75));
    for (int i = 0; i <= 4; ++i) {
        cairo_move_to(cr, x0 + i * step, y0);
        cairo_line_to(cr, x0 + i * step, y0 + 4 * step);
        cairo_move_to(cr, x0, y0 + i * step);
        cairo_line_to(cr, x0 + 4 * step, y0 + i * step);
    }
    // Width and colour count at the moment of stroking, so the grid is finished before the marks
    // set their own.
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < 4; ++i) {
        const double cx = x0 + (i + 0.5) * step, cy = y0 + (i + 0.5) * step, u = step * 0.3;
        cairo_move_to(cr, cx - u, cy - u);
        cairo_line_to(cr, cx + u, cy + u);
        cairo_move_to(cr, cx + u, cy - u);
        cairo_line_to(cr, cx - u, cy + u);
        setColor(cr, hex(0xFF5252));
        cairo_stroke(cr);
    }
    // Discs fill the cells one to the right of the crosses' diagonal. There are three because the
    // fourth would fall outside the 4 x 4 board.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, x0 + (i + 1.5) * step, y0 + (i + 0.5) * step, step * 0.3, 0, 2 * M_PI);
        setColor(cr, hex(0xFFEB3B));
        cairo_stroke(cr);
    }
}

void chessPiece(cairo_t* cr) {
    const double cx = 100, cy = 80, r = 50;
    cairo_new_path(cr);
    // The dark disc sits 5 px lower than the face, so a crescent of it shows below as the
    // thickness of the piece.
    cairo_arc(cr, cx, cy + 5, r, 0, 2 * M_PI);
    fill(cr, hex(0x5D3A1A));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    const Pattern p =
        radialGradient(cx - 15, cy - 20, 4, cx, cy, r, {{0, hex(0xFFF3D6)}, {1, hex(0xE0B66F)}});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * M_PI);
    stroke(cr, hex(0xB71C1C), 4);
    star(cr, cx, cy, r * 0.55, r * 0.24, 5, -M_PI / 2);
    fill(cr, hex(0xC62828));
}

struct SisterLogo {
    const char* frame;
    const char* name;
    uint32_t field;
    // Draws in the coordinates of the whole 200 px logo. It must leave no open path behind, or the
    // gloss drawn next would be joined to it; colours and line settings may change, as sisterLogo
    // restores them.
    std::function<void(cairo_t*)> motif;
};

Surface sisterLogo(const SisterLogo& logo) {
    Surface s = newSurface(kSize, kSize);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        const double m = 8, w = kSize - 2 * m;
        const Rgba field = hex(logo.field), gold = hex(0xF2C14E);
        roundedRect(cr, m, m, w, w, 34);
        const Pattern rim =
            linearGradient(0, m, 0, m + w, {{0, lighter(gold, 0.3)}, {1, hex(0x8A5A0B)}});
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
        // The field lies 6 px inside the gold shape on each side, and what stays uncovered of the
        // gold is the rim.
        roundedRect(cr, m + 6, m + 6, w - 12, w - 12, 29);
        const Pattern base =
            linearGradient(0, m, 0, m + w, {{0, lighter(field, 0.25)}, {1, darker(field, 0.4)}});
        cairo_set_source(cr, base.get());
        cairo_fill_preserve(cr);
        stroke(cr, darker(gold, 0.5), 1.5);
        cairo_save(cr);
        // Keeps the motif and the gloss off the rim. The clip ends with the outer restore, before
        // the name is drawn.
        roundedRect(cr, m + 6, m + 6, w - 12, w - 12, 29);
        cairo_clip(cr);
        logo.motif(cr);
        // The gloss over the upper half.
        cairo_save(cr);
        cairo_translate(cr, kSize / 2.0, m + 30);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, w * 0.55, 0, 2 * M_PI);
        // Restoring undoes the squeeze but keeps the path, so the gloss is filled as a flat
        // ellipse.
        cairo_restore(cr);
        fill(cr, {1, 1, 1, 0.14});
        cairo_restore(cr);
        const TextStyle t = fitText(logo.name, logoLettering(40, 5, 3), w - 28, 46);
        drawTextCentered(cr, logo.name, t, kSize / 2.0, 154);
    }
    dropShadow(s, 0, 3, 3, 0.45);
    return s;
}

}  // namespace

void addSisterGameLogos(SpriteSheet& sheet) {
    const SisterLogo logos[] = {
        {"logo-tienlen.png", "Tiến Lên", 0x1E7B45,
         [](cairo_t* cr) {
             cardFan(cr, {Spades, Hearts, Diamonds}, 0.32);
         }},
        {"logo-phom.png", "Phỏm", 0x8E44AD,
         [](cairo_t* cr) {
             cardFan(cr, {Clubs, Diamonds, Clubs, Hearts}, 0.26);
         }},
        {"logo-maubinh.png", "Mậu Binh", 0xB71C1C,
         [](cairo_t* cr) {
             for (int row = 0; row < 3; ++row) {
                 for (int i = 0; i < 3; ++i) {
                     // Rows are 26 px apart but the cards are 36 px high, so each row covers the
                     // lowest 10 px of the one above. The remainder wraps the suit number back to
                     // 0 in the last cell, where row + i is 4.
                     card(cr, 70 + i * 30, 40 + row * 26, 0, (row + i) % 4, 26, 36);
                 }
             }
         }},
        {"logo-xito.png", "Xì Tố", 0x1565C0,
         [](cairo_t* cr) {
             chipDisc(cr, 70, 82, 30, hex(0xC62828));
             chipDisc(cr, 130, 82, 30, hex(0x2E7D32));
             chipDisc(cr, 100, 58, 30, hex(0x263238));
         }},
        {"logo-samloc.png", "Sâm Lốc", 0xEF8A17,
         [](cairo_t* cr) { card(cr, 100, 78, -0.12, Spades, 70, 100); }},
        {"logo-bacay.png", "Ba Cây", 0x12A39A,
         [](cairo_t* cr) {
             for (int i = 0; i < 3; ++i) {
                 card(cr, 58 + i * 42, 78, 0, i == 1 ? Hearts : Diamonds, 40, 60);
             }
         }},
        {"logo-cotuong.png", "Cờ Tướng", 0x6D4C41, chessPiece},
        {"logo-cocaro.png", "Cờ Caro", 0x283593, caroGrid},
        {"logo-baucua.png", "Bầu Cua", 0xD3362D,
         [](cairo_t* cr) {
             die(cr, 62, 84, 46, -0.2, 5, hex(0xC62828));
             die(cr, 138, 84, 46, 0.2, 3, hex(0x263238));
             die(cr, 100, 54, 46, 0.05, 6, hex(0x1565C0));
         }},
    };
    for (const SisterLogo& logo : logos) {
        sheet.add(logo.frame, sisterLogo(logo));
    }
}

}  // namespace art
