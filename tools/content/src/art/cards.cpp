/*
 * Draws playing cards with cairo and adds each picture to a sprite sheet under a fixed name. One
 * public function loops over rank and suit, while private helpers each build and return a new
 * surface. Faces and backs start from the same blank card and are painted in layers, so the order
 * of drawing decides what covers what. Faces in the four-colour set differ only through a
 * file-wide flag read during drawing, which must therefore be set first. Fixed coordinates are in
 * pixels with y pointing down, laid out around a card centre of (60, 84).
 */
#include <cmath>
#include <string>

#include "pictures.h"

namespace art {

namespace {

// Indexed by rank 0 to 12, so index 8 is "10" and 12 is the ace. The text is printed on the card
// and also used in the sprite names, so editing it renames sprites.
const char* const kRankText[13] = {"2", "3",  "4", "5", "6", "7", "8",
                                   "9", "10", "J", "Q", "K", "A"};
constexpr double kCorner = 10;

// The four-colour style: spades black, hearts red, diamonds blue, clubs
// green, so no two suits share a colour. Set while its faces are drawn.
bool gFourColours = false;

// Only clubs and diamonds need their own colour in four-colour mode; spades and hearts fall back
// to suitColor, which already gives them black and red.
Rgba faceColor(int suit) {
    if (!gFourColours) {
        return suitColor(suit);
    }
    switch (suit) {
        case Clubs:
            return hex(0x1A7A32);
        case Diamonds:
            return hex(0x1450C8);
        default:
            return suitColor(suit);
    }
}

void cardBase(cairo_t* cr) {
    // The half-pixel inset keeps most of the 1.2 px outline on the surface; centred on the very
    // edge, half of it would be cut off.
    roundedRect(cr, 0.5, 0.5, kCardW - 1, kCardH - 1, kCorner);
    const Pattern p = linearGradient(0, 0, 0, kCardH, {{0, {1, 1, 1}}, {1, {0.95, 0.94, 0.91}}});
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x6E6A63), 1.2);
}

// Rotates the drawing half-turn about the card centre, for the mirrored corner.
void halfTurn(cairo_t* cr) {
    // Cairo applies the last transform to points first: centre to origin, turn, then back, so (x,
    // y) lands on (kCardW - x, kCardH - y). The change stays on the context, so callers wrap this
    // in cairo_save and cairo_restore.
    cairo_translate(cr, kCardW / 2.0, kCardH / 2.0);
    cairo_rotate(cr, M_PI);
    cairo_translate(cr, -kCardW / 2.0, -kCardH / 2.0);
}

Surface bigIconFace(int rank, int suit) {
    Surface s = newSurface(kCardW, kCardH);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    cardBase(cr);
    Rgba color = faceColor(suit);
    TextStyle rankStyle;
    rankStyle.font = "DejaVu Sans Condensed Bold";
    rankStyle.px = 64;
    rankStyle.color = color;
    std::string text = kRankText[rank];
    if (text == "10") {
        rankStyle.px = 58;
    }
    TextBox box = measureText(text, rankStyle);
    double rankX = 9, rankY = 10;
    if (text == "10") {
        rankX = 5;
    }
    drawTextAt(cr, text, rankStyle, rankX, rankY);
    double smallSize = 32;
    // Centres the small suit under the rank without letting its box start left of the text: 20 px
    // wide text at x 9 gives max(19, 25) = 25. Wide text is capped instead: 64 px at x 5 would
    // give 37, which becomes 34.
    double smallCx = std::max(rankX + box.w / 2, rankX + smallSize / 2);
    if (smallCx > 34) {
        smallCx = 34;
    }
    fillSuit(cr, suit, smallCx, rankY + 48 + 8 + smallSize / 2, smallSize, color);
    fillSuit(cr, suit, 80, 124, 70, color);
    return s;
}

void cornerIndex(cairo_t* cr, int rank, int suit) {
    TextStyle style;
    style.font = "DejaVu Serif Condensed Bold";
    style.px = 27;
    style.color = faceColor(suit);
    std::string text = kRankText[rank];
    TextBox box = measureText(text, style);
    double cx = 16.5;
    if (text == "10") {
        style.px = 24;
        // The first box belongs to the 27 px text. Without measuring again, the smaller "10" would
        // start too far left of its column.
        box = measureText(text, style);
    }
    drawTextAt(cr, text, style, cx - box.w / 2, 9);
    fillSuit(cr, suit, cx, 9 + 21 + 6 + 8, 16, style.color);
}

// Pip positions of the number cards in a 3-column grid: column (0 left,
// 1 centre, 2 right) and row fraction from the top pip row to the bottom one.
struct Pip {
    int column;
    double row;
};

// Any count outside 2 to 9 gets the layout of the ten. Seven is the one layout that changes when
// turned upside down, as its pip at 0.25 has no partner at 0.75.
std::vector<Pip> pipLayout(int count) {
    const double third = 1.0 / 3, sixth = 1.0 / 6;
    switch (count) {
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5}, {1, 1}};
        case 4:
            return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5:
            return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
        case 6:
            return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 7:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 8:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
        case 9:
            return {{0, 0},         {2, 0},         {0, third}, {2, third}, {1, 0.5},
                    {0, 2 * third}, {2, 2 * third}, {0, 1},     {2, 1}};
        default:
            return {{0, 0},         {2, 0},         {1, sixth},     {0, third}, {2, third},
                    {0, 2 * third}, {2, 2 * third}, {1, 1 - sixth}, {0, 1},     {2, 1}};
    }
}

void drawPips(cairo_t* cr, int count, int suit) {
    const double columns[3] = {40, 60, 80};
    // Rows 0 to 1 map to y 32 to 136, so row 0.5 falls on 84. Nine and ten put four pips in each
    // outer column, about 34.7 px apart, and get smaller pips.
    const double top = 32, bottom = 136, size = count >= 9 ? 19 : 21;
    for (Pip p : pipLayout(count)) {
        double x = columns[p.column], y = top + (bottom - top) * p.row;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Pips below the middle are drawn upside down, turning in place because the origin was
        // moved to the pip. The small margin keeps a pip at row 0.5 upright.
        if (p.row > 0.5 + 1e-9) {
            cairo_rotate(cr, M_PI);
        }
        fillSuit(cr, suit, 0, 0, size, faceColor(suit));
        cairo_restore(cr);
    }
}

const Rgba kGold = hex(0xE2A72E);
const Rgba kGoldDark = hex(0x8C5A07);
const Rgba kGoldLight = hex(0xFFE08A);

// Fills and outlines the current path, which the caller must have built, and leaves no path
// behind. The shade runs from y0 at the top to y1; anything beyond takes the end colour.
void goldFill(cairo_t* cr, double y0, double y1) {
    const Pattern p = linearGradient(0, y0, 0, y1,
                                     {{0, {kGoldLight.r, kGoldLight.g, kGoldLight.b}},
                                      {0.55, {kGold.r, kGold.g, kGold.b}},
                                      {1, {kGoldDark.r, kGoldDark.g, kGoldDark.b}}});
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    stroke(cr, kGoldDark, 1.2);
}

// Emblems of the court cards, drawn in the upper half of the panel around (60, 52).
void kingEmblem(cairo_t* cr, int suit) {
    cairo_new_path(cr);
    cairo_move_to(cr, 41, 66);
    cairo_line_to(cr, 38, 36);
    cairo_line_to(cr, 49, 50);
    cairo_line_to(cr, 60, 30);
    cairo_line_to(cr, 71, 50);
    cairo_line_to(cr, 82, 36);
    cairo_line_to(cr, 79, 66);
    cairo_close_path(cr);
    goldFill(cr, 30, 66);
    // The crown's middle point is 6 px higher than the outer two (30 against 36), so its ball sits
    // at 29 instead of 35.
    for (double x : {38.0, 60.0, 82.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, x == 60 ? 29 : 35, 3.4, 0, 2 * M_PI);
        goldFill(cr, 26, 38);
    }
    cairo_new_path(cr);
    roundedRect(cr, 39, 62, 42, 11, 2);
    goldFill(cr, 62, 73);
    fillSuit(cr, suit, 60, 67.5, 9, faceColor(suit));
    for (double x : {47.0, 73.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, x, 67.5, 2.2, 0, 2 * M_PI);
        fill(cr, isRed(suit) ? hex(0x1E5AA8) : hex(0xC21A2A));
    }
}

void queenEmblem(cairo_t* cr, int suit) {
    // A lotus on a golden cup; the petals take the suit's colour.
    Rgba petal = isRed(suit) ? hex(0xD8344A) : hex(0x27304A);
    Rgba edge = isRed(suit) ? hex(0xFFB3BE) : hex(0x8FA3D6);
    // Draws one petal that points up from (60, 66) before being turned by angle, in radians. The
    // gradient is set while the turned space is active, so its shade follows the petal from base
    // to tip.
    auto drawPetal = [&](double angle, double length, double width) {
        cairo_save(cr);
        cairo_translate(cr, 60, 66);
        cairo_rotate(cr, angle);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -width, -length * 0.35, -width * 0.6, -length * 0.8, 0, -length);
        cairo_curve_to(cr, width * 0.6, -length * 0.8, width, -length * 0.35, 0, 0);
        cairo_close_path(cr);
        const Pattern p = linearGradient(
            0, 0, 0, -length, {{0, {petal.r, petal.g, petal.b}}, {1, {edge.r, edge.g, edge.b}}});
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        stroke(cr, kGoldDark, 0.9);
        cairo_restore(cr);
    };
    // The outer petals come first, so the inner pair and then the upright petal overlap them. The
    // cup drawn afterwards hides the base they share.
    drawPetal(-1.15, 24, 10);
    drawPetal(1.15, 24, 10);
    drawPetal(-0.55, 32, 11);
    drawPetal(0.55, 32, 11);
    drawPetal(0, 38, 12);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 64);
    cairo_curve_to(cr, 44, 76, 76, 76, 80, 64);
    cairo_close_path(cr);
    goldFill(cr, 62, 74);
    fillSuit(cr, suit, 60, 69, 7, faceColor(suit));
}

void jackEmblem(cairo_t* cr, int suit) {
    // A shield carrying the suit, over two crossed spears.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // For side 1 the shaft runs from (38, 74) to (80, 30), and side -1 mirrors it about x =
        // 60. They cross near y 51, where the shield covers them.
        cairo_move_to(cr, 60 - side * 22, 74);
        cairo_line_to(cr, 60 + side * 20, 30);
        stroke(cr, kGoldDark, 2.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 60 + side * 20, 30);
        cairo_line_to(cr, 60 + side * 20 - side * 1.5 + 4, 37);
        cairo_line_to(cr, 60 + side * 20 - side * 1.5 - 4, 37);
        cairo_close_path(cr);
        goldFill(cr, 28, 38);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 45, 38);
    cairo_line_to(cr, 75, 38);
    cairo_line_to(cr, 75, 54);
    cairo_curve_to(cr, 75, 64, 67, 70, 60, 74);
    cairo_curve_to(cr, 53, 70, 45, 64, 45, 54);
    cairo_close_path(cr);
    setColor(cr, faceColor(suit));
    cairo_fill_preserve(cr);
    stroke(cr, kGold, 2.4);
    fillSuit(cr, suit, 60, 54, 17, hex(0xFFF6E0));
}

Surface classicFace(int rank, int suit) {
    Surface s = newSurface(kCardW, kCardH);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    cardBase(cr);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half) {
            halfTurn(cr);
        }
        cornerIndex(cr, rank, suit);
        cairo_restore(cr);
    }
    if (rank <= 8) {
        drawPips(cr, rank + 2, suit);
    } else if (rank == 12) {
        double size = suit == Spades ? 70 : 58;
        if (suit == Spades) {
            cairo_new_path(cr);
            cairo_arc(cr, 60, 84, 40, 0, 2 * M_PI);
            stroke(cr, hex(0xCC9A2E), 1.5);
            cairo_new_path(cr);
            cairo_arc(cr, 60, 84, 36, 0, 2 * M_PI);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        fillSuit(cr, suit, 60, 84, size, faceColor(suit));
    } else {
        const double x0 = 31, y0 = 22, w = 58, h = 124;
        cairo_new_path(cr);
        roundedRect(cr, x0, y0, w, h, 4);
        const Rgba tint = isRed(suit) ? hex(0xFBE9DC) : hex(0xE9EEF6);
        const Rgba mid = isRed(suit) ? hex(0xF6D7C4) : hex(0xD6E0EE);
        // Tint, mid, tint reads the same from both ends, so the panel matches the two emblems, one
        // of which is drawn turned.
        const Pattern p = linearGradient(0, y0, 0, y0 + h, {{0, tint}, {0.5, mid}, {1, tint}});
        cairo_set_source(cr, p.get());
        cairo_fill_preserve(cr);
        stroke(cr, faceColor(suit), 1.6);
        cairo_new_path(cr);
        roundedRect(cr, x0 + 3, y0 + 3, w - 6, h - 6, 2.5);
        stroke(cr, kGold, 0.9);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + 6, 84);
        cairo_line_to(cr, x0 + w - 6, 84);
        stroke(cr, kGold, 0.9);
        for (int half = 0; half < 2; ++half) {
            cairo_save(cr);
            if (half) {
                halfTurn(cr);
            }
            // The emblem sits in the upper half; the letter names the court.
            cairo_translate(cr, 60, 48);
            // Shrinks the emblem about (60, 48): its lowest points at y 74 move to 71.4, clear of
            // the divider at 84. Coming after halfTurn, the scale works in the emblem's own
            // coordinates in both halves.
            cairo_scale(cr, 0.9, 0.9);
            cairo_translate(cr, -60, -48);
            if (rank == 11) {
                kingEmblem(cr, suit);
            } else if (rank == 10) {
                queenEmblem(cr, suit);
            } else {
                jackEmblem(cr, suit);
            }
            cairo_restore(cr);
            // The restore above dropped the turn together with the 0.9 scale, so the turn is
            // applied again and the small suit keeps its full size.
            cairo_save(cr);
            if (half) {
                halfTurn(cr);
            }
            fillSuit(cr, suit, x0 + 9, y0 + 10, 9, faceColor(suit));
            cairo_restore(cr);
        }
    }
    return s;
}

struct BackStyle {
    Rgba base, line, accent;
};

// The position here is the number in the sprite name, and cardBack also picks the lattice by it.
// Reordering the rows would pair colours with other patterns.
const BackStyle kBacks[4] = {
    {hex(0xA3161F), hex(0xD9505A), hex(0xF6D58A)},
    {hex(0x1B4C8C), hex(0x4C7FC2), hex(0xF2D58E)},
    {hex(0x1C6B3E), hex(0x4AA26F), hex(0xF3DC98)},
    {hex(0x2A1F3D), hex(0x5B4A80), hex(0xE8B84A)},
};

Surface cardBack(int index) {
    const BackStyle& st = kBacks[index];
    Surface s = newSurface(kCardW, kCardH);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    cardBase(cr);
    const double m = 7, iw = kCardW - 2 * m, ih = kCardH - 2 * m;
    cairo_new_path(cr);
    roundedRect(cr, m, m, iw, ih, 6);
    const Pattern p = radialGradient(60, 84, 10, 60, 84, 110,
                                     {{0, lighter(st.base, 0.12)}, {1, darker(st.base, 0.25)}});
    cairo_set_source(cr, p.get());
    cairo_fill_preserve(cr);
    // The panel path kept by the fill becomes the clip, so the lattice ends at the rounded edge.
    // The matching restore lifts the clip before the frames are drawn.
    cairo_save(cr);
    cairo_clip(cr);
    // A fine diagonal lattice, different in each style.
    setColor(cr, {st.line.r, st.line.g, st.line.b, 0.55});
    cairo_set_line_width(cr, index == 3 ? 0.9 : 1.1);
    double step = index == 0 ? 9 : index == 1 ? 11 : index == 2 ? 8 : 12;
    // A line starting at (d, 0) moves right by kCardH on its way down, so d begins one card height
    // to the left; otherwise the lower left corner would stay empty.
    for (double d = -kCardH; d < kCardW + kCardH; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + kCardH, kCardH);
        if (index != 2) {
            cairo_move_to(cr, d, kCardH);
            cairo_line_to(cr, d + kCardH, 0);
        }
    }
    // One stroke paints the whole lattice, so the half-transparent lines don't build up where they
    // cross.
    cairo_stroke(cr);
    if (index == 2) {
        for (double y = m + 6; y < kCardH; y += 16) {
            // Rows fall at y 13, 29, 45 and so on, where int(y) / 16 % 2 gives 0, 1, 0, so every
            // second row starts 8 px further right.
            for (double x = m + 6 + (int(y) / 16 % 2) * 8; x < kCardW; x += 16) {
                cairo_new_path(cr);
                cairo_arc(cr, x, y, 1.6, 0, 2 * M_PI);
                fill(cr, {st.accent.r, st.accent.g, st.accent.b, 0.5});
            }
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, m + 4, m + 4, iw - 8, ih - 8, 4);
    stroke(cr, st.accent, 1.4);
    cairo_new_path(cr);
    roundedRect(cr, m + 7, m + 7, iw - 14, ih - 14, 3);
    stroke(cr, {st.accent.r, st.accent.g, st.accent.b, 0.45}, 0.7);
    // Small diamonds in the corners of the frame.
    const double corners[4][2] = {{m + 12, m + 12},
                                  {kCardW - m - 12, m + 12},
                                  {m + 12, kCardH - m - 12},
                                  {kCardW - m - 12, kCardH - m - 12}};
    for (const auto& corner : corners) {
        fillSuit(cr, Diamonds, corner[0], corner[1], 9, st.accent);
    }
    // Central medallion with the four suits around a star.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 60, 84);
    cairo_scale(cr, 1.0, 1.25);
    // The stretch turns the circle into an ellipse 54 px wide and 67.5 px high. The path survives
    // the restore, which comes before the stroke so that the outline has the same thickness all
    // round.
    cairo_arc(cr, 0, 0, 27, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, darker(st.base, 0.15));
    cairo_fill_preserve(cr);
    stroke(cr, st.accent, 2);
    const double dx[4] = {0, 15, 0, -15}, dy[4] = {-19, 0, 19, 0};
    const int suits[4] = {Spades, Hearts, Clubs, Diamonds};
    for (int i = 0; i < 4; ++i) {
        fillSuit(cr, suits[i], 60 + dx[i], 84 + dy[i], 12, st.accent);
    }
    cairo_new_path(cr);
    star(cr, 60, 84, 8, 2.6, 8, M_PI / 8);
    fill(cr, st.accent);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 60, 84);
    cairo_scale(cr, 1.0, 1.25);
    cairo_arc(cr, 0, 0, 23, 0, 2 * M_PI);
    cairo_restore(cr);
    stroke(cr, {st.accent.r, st.accent.g, st.accent.b, 0.5}, 0.8);
    return s;
}

Surface hilight(int margin, int glow, Rgba color, double fillAlpha) {
    int w = kCardW + 2 * margin, h = kCardH + 2 * margin;
    Surface s = newSurface(w, h);
    {
        // The block ends this context before blur edits the pixels directly. The border is drawn
        // later through a new context and so stays sharp over the soft glow.
        Context c = newContext(s);
        cairo_t* cr = c.get();
        roundedRect(cr, margin - 1, margin - 1, kCardW + 2, kCardH + 2, kCorner + 1);
        stroke(cr, color, glow);
    }
    blur(s, glow / 2);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    roundedRect(cr, margin, margin, kCardW, kCardH, kCorner);
    setColor(cr, {color.r, color.g, color.b, fillAlpha});
    cairo_fill_preserve(cr);
    stroke(cr, lighter(color, 0.4), 3);
    return s;
}

}  // namespace

void addCards(SpriteSheet& sheet) {
    for (int rank = 0; rank < 13; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            // The suit number is reversed in the name: suit 0 becomes 4 and suit 3 becomes 1, so
            // rank 8 with suit 0 gives "big-icon-10-4.png".
            std::string tail =
                std::string(kRankText[rank]) + "-" + std::to_string(4 - suit) + ".png";
            sheet.add("big-icon-" + tail, bigIconFace(rank, suit));
            sheet.add("classic-icon-" + tail, classicFace(rank, suit));
        }
    }
    // The four-colour deck keeps the big index, the easiest to read at a glance.
    gFourColours = true;
    for (int rank = 0; rank < 13; ++rank) {
        for (int suit = 0; suit < 4; ++suit) {
            sheet.add("four-colour-" + std::string(kRankText[rank]) + "-" +
                          std::to_string(4 - suit) + ".png",
                      bigIconFace(rank, suit));
        }
    }
    // Left on, the flag would give four-colour faces under the ordinary names if this function ran
    // again.
    gFourColours = false;
    for (int i = 0; i < 4; ++i) {
        sheet.add("card-back-" + std::to_string(i) + ".png", cardBack(i));
    }
    // The margins make these sprites 12 and 36 px larger than the card in each direction, with the
    // card's corner at (6, 6) and (18, 18).
    sheet.add("card-hilight.png", hilight(6, 10, hex(0xFFC93C), 0.05));
    sheet.add("card-hilight-big.png", hilight(18, 26, hex(0xFFE27A), 0.0));
}

}  // namespace art
