// The pictures of how to play: small scenes of the table made from the game's
// own card faces, backs, glows, portraits and chips, so that what a page shows
// is exactly what the table will show. They carry no words (the page's text
// and the real badge beside the picture do), so one sheet serves both languages.
#include <cairo.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "pictures.h"

namespace art {

namespace {

constexpr int kW = 360;  // 180 x 116 points at 2x
constexpr int kH = 232;

struct Sheets {
    const SpriteSheet& cards;
    const SpriteSheet& interface;
    const SpriteSheet& avatars;
};

cairo_surface_t* need(const SpriteSheet& sheet, const std::string& name) {
    cairo_surface_t* s = sheet.find(name);
    if (s == nullptr) {
        throw std::runtime_error("how-to picture needs the frame " + name);
    }
    return s;
}

// Suit index 0 spades .. 3 hearts; frames number them 4 .. 1.
std::string face(const std::string& rank, int suit) {
    return "big-icon-" + rank + "-" + std::to_string(4 - suit) + ".png";
}

// Draws a frame centred at (x, y), scaled and turned; darkness > 0 greys it
// the way the table greys a beaten card.
void place(cairo_t* cr, cairo_surface_t* s, double x, double y, double scale = 1,
           double degrees = 0, double darkness = 0, double alpha = 1) {
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, -w / 2, -h / 2);
    cairo_paint_with_alpha(cr, alpha);
    if (darkness > 0) {
        cairo_set_source_rgba(cr, 0, 0, 0, darkness);
        cairo_mask_surface(cr, s, -w / 2, -h / 2);
    }
    cairo_restore(cr);
}

void felt(cairo_t* cr) {
    roundedRect(cr, 3, 3, kW - 6, kH - 6, 22);
    const Pattern p = radialGradient(kW / 2.0, kH * 0.45, 20, kW / 2.0, kH * 0.45, kW * 0.6,
                                     {{0, hex(0x2E8B4E)}, {1, hex(0x145A2C)}});
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x8D5A2B), 6);
    roundedRect(cr, 9, 9, kW - 18, kH - 18, 17);
    stroke(cr, hex(0xE8C27A, 0.45), 1.5);
}

// A portrait in its frame; dimmed for a player who is out.
void portrait(cairo_t* cr, const Sheets& art, int avatar, double x, double y, double scale,
              double darkness = 0) {
    place(cr, need(art.avatars, "avatar-" + std::to_string(avatar) + ".png"), x, y, scale, 0,
          darkness);
    place(cr, need(art.avatars, "avatar-frame.png"), x, y, scale, 0, darkness);
}

// A short yellow arrow from (x0, y0) to (x1, y1), bent a little.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double mx = (x0 + x1) / 2 - (y1 - y0) * 0.2, my = (y0 + y1) / 2 + (x1 - x0) * 0.2;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke(cr, hex(0x3A2A05, 0.6), 9);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, x1, y1);
    stroke(cr, hex(0xFFD54F), 5);
    const double angle = std::atan2(y1 - my, x1 - mx);
    cairo_save(cr);
    cairo_translate(cr, x1, y1);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 6, 0);
    cairo_line_to(cr, -10, -9);
    cairo_line_to(cr, -10, 9);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFD54F));
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x3A2A05, 0.6), 1.5);
    cairo_restore(cr);
}

Surface picture(const Sheets& art, void (*scene)(cairo_t*, const Sheets&)) {
    Surface s = newSurface(kW, kH);
    Context c = newContext(s);
    felt(c.get());
    scene(c.get(), art);
    return s;
}

// Six cards to each of six players.
void deal(cairo_t* cr, const Sheets& art) {
    const int avatars[5] = {6, 3, 12, 5, 18};
    for (int i = 0; i < 5; ++i) {
        const double x = 50 + i * 65;
        portrait(cr, art, avatars[i], x, 44, 0.42);
        for (int k = 0; k < 3; ++k) {
            place(cr, need(art.cards, "card-back-1.png"), x - 8 + k * 8, 88, 0.28, (k - 1) * 12);
        }
    }
    const char* ranks[6] = {"3", "7", "9", "J", "Q", "A"};
    const int suits[6] = {1, 2, 0, 3, 1, 0};
    for (int i = 0; i < 6; ++i) {
        const double t = i - 2.5;
        place(cr, need(art.cards, face(ranks[i], suits[i])), kW / 2.0 + t * 34,
              176 + std::abs(t) * 5, 0.52, t * 6);
    }
}

// A round: the led card beaten and greyed, the best card glowing, a fold face down.
void beat(cairo_t* cr, const Sheets& art) {
    const int avatars[3] = {6, 12, 18};
    for (int i = 0; i < 3; ++i) {
        portrait(cr, art, avatars[i], 75 + i * 105, 46, 0.4);
    }
    place(cr, need(art.cards, face("7", 0)), 75, 148, 0.6, -4, 0.6);
    place(cr, need(art.cards, "card-hilight-big.png"), 180, 148, 0.6);
    place(cr, need(art.cards, face("J", 0)), 180, 148, 0.6);
    place(cr, need(art.cards, "card-back-1.png"), 285, 148, 0.6, 5);
    arrow(cr, 108, 112, 146, 112);
}

// Facing an ace: only the smallest card may be folded.
void fold(cairo_t* cr, const Sheets& art) {
    place(cr, need(art.cards, "card-hilight-big.png"), 72, 112, 0.62);
    place(cr, need(art.cards, face("A", 3)), 72, 112, 0.62);
    const char* ranks[4] = {"2", "9", "J", "K"};
    const int suits[4] = {1, 3, 2, 0};
    for (int i = 0; i < 4; ++i) {
        const bool smallest = i == 0;
        place(cr, need(art.cards, face(ranks[i], suits[i])), 170 + i * 46, smallest ? 128 : 150,
              0.58, 0, smallest ? 0 : 0.45);
    }
    arrow(cr, 170, 48, 170, 76);
}

// Four cards of rounds 1 to 4, each folded or beaten: out.
void gucTung(cairo_t* cr, const Sheets& art) {
    portrait(cr, art, 3, 62, 116, 0.62, 0.35);
    const double x0 = 150;
    place(cr, need(art.cards, "card-back-1.png"), x0, 116, 0.5, -3);
    place(cr, need(art.cards, face("5", 2)), x0 + 52, 116, 0.5, 2, 0.6);
    place(cr, need(art.cards, "card-back-1.png"), x0 + 104, 116, 0.5, -2);
    place(cr, need(art.cards, face("8", 1)), x0 + 156, 116, 0.5, 3, 0.6);
}

// One player left after round 4; the other five out.
void thangTung(cairo_t* cr, const Sheets& art) {
    place(cr, need(art.interface, "light-rays.png"), kW / 2.0, 92, 0.9, 0, 0, 0.8);
    portrait(cr, art, 12, kW / 2.0, 92, 0.7);
    const int avatars[5] = {1, 6, 3, 5, 18};
    for (int i = 0; i < 5; ++i) {
        portrait(cr, art, avatars[i], 44 + i * 68, 190, 0.36, 0.5);
    }
}

// The payer held a card that could beat the winner's and kept it: it pays for all.
void denLang(cairo_t* cr, const Sheets& art) {
    portrait(cr, art, 12, 62, 70, 0.5);
    place(cr, need(art.cards, face("10", 3)), 62, 164, 0.5);
    portrait(cr, art, 5, 298, 70, 0.5, 0.3);
    place(cr, need(art.cards, "card-hilight-big.png"), 298, 164, 0.5);
    place(cr, need(art.cards, face("Q", 3)), 298, 164, 0.5);
    place(cr, need(art.interface, "chip-stack.png"), kW / 2.0, 112, 0.9);
    arrow(cr, 246, 76, 118, 76);
}

// Round 5: each player shows one of two cards; the best glows.
void round5(cairo_t* cr, const Sheets& art) {
    const char* under[3] = {"4", "6", "9"};
    const char* shown[3] = {"8", "K", "10"};
    const int suits[3] = {2, 2, 0};
    const int avatars[3] = {6, 12, 18};
    for (int i = 0; i < 3; ++i) {
        const double x = 70 + i * 110;
        portrait(cr, art, avatars[i], x, 44, 0.4);
        place(cr, need(art.cards, face(under[i], (suits[i] + 1) % 4)), x - 10, 156, 0.5, -8);
        if (i == 1) {
            place(cr, need(art.cards, "card-hilight-big.png"), x + 8, 150, 0.5, 4);
        }
        place(cr, need(art.cards, face(shown[i], suits[i])), x + 8, 150, 0.5, 4);
    }
}

// Round 6: the last cards turn up; the best of the leading suit takes the deal.
void round6(cairo_t* cr, const Sheets& art) {
    const char* ranks[4] = {"9", "A", "Q", "5"};
    const int suits[4] = {0, 3, 0, 0};
    place(cr, need(art.interface, "light-rays.png"), 220, 124, 0.75, 0, 0, 0.7);
    for (int i = 0; i < 4; ++i) {
        const double x = 60 + i * 80;
        const bool best = i == 2;
        if (best) {
            place(cr, need(art.cards, "card-hilight-big.png"), x, 124, 0.6);
        }
        place(cr, need(art.cards, face(ranks[i], suits[i])), x, best ? 116 : 130, 0.6, 0,
              best ? 0 : 0.35);
    }
}

// The three hands that win as dealt.
void toiTrang(cairo_t* cr, const Sheets& art) {
    struct Hand {
        const char* ranks[6];
        int suits[6];
    };
    const Hand hands[3] = {
        {{"7", "7", "7", "7", "J", "3"}, {0, 1, 2, 3, 2, 0}},
        {{"2", "6", "8", "10", "Q", "A"}, {3, 3, 3, 3, 3, 3}},
        {{"2", "3", "3", "4", "5", "5"}, {1, 0, 3, 2, 0, 3}},
    };
    for (int h = 0; h < 3; ++h) {
        const double cx = 66 + h * 114;
        for (int i = 0; i < 6; ++i) {
            const double t = i - 2.5;
            place(cr, need(art.cards, face(hands[h].ranks[i], hands[h].suits[i])), cx + t * 10,
                  122 + std::abs(t) * 3, 0.38, t * 6);
        }
    }
}

// Chips flow from the losers to the winner.
void chips(cairo_t* cr, const Sheets& art) {
    portrait(cr, art, 12, 86, 100, 0.62);
    place(cr, need(art.interface, "chips-pile.png"), 86, 182, 0.55);
    const int avatars[3] = {6, 3, 18};
    for (int i = 0; i < 3; ++i) {
        const double y = 46 + i * 70;
        portrait(cr, art, avatars[i], 300, y, 0.36, 0.25);
        arrow(cr, 268, y, 150, 100 + (i - 1) * 24);
        place(cr, need(art.interface, "chip.png"), 222, y + (100 + (i - 1) * 24 - y) * 0.4, 0.5);
    }
}

}  // namespace

void addHowToPictures(SpriteSheet& sheet, const SpriteSheet& cards, const SpriteSheet& interface,
                      const SpriteSheet& avatars) {
    const Sheets art{cards, interface, avatars};
    sheet.add("howto-deal.png", picture(art, deal));
    sheet.add("howto-beat.png", picture(art, beat));
    sheet.add("howto-fold.png", picture(art, fold));
    sheet.add("howto-guc-tung.png", picture(art, gucTung));
    sheet.add("howto-thang-tung.png", picture(art, thangTung));
    sheet.add("howto-den-lang.png", picture(art, denLang));
    sheet.add("howto-round5.png", picture(art, round5));
    sheet.add("howto-round6.png", picture(art, round6));
    sheet.add("howto-toi-trang.png", picture(art, toiTrang));
    sheet.add("howto-chips.png", picture(art, chips));
}

}  // namespace art
