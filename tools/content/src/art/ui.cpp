/*
 * Draws the interface pictures with cairo (buttons, icons, panels, ribbons, badges, chips, thrown
 * items and the logo) and adds them to a SpriteSheet under fixed frame names. addInterface adds
 * the pictures that do not depend on a language, while addWordedPictures adds those whose text
 * comes from the string tables. Both walk kWordedButtons, which gives each worded button a blank
 * twin of the same size. A builder makes a Surface, paints it from back to front through a
 * Context, and in many cases finishes with a drop shadow once the drawing scope has closed. The
 * sister game logos use drawSuitCard and logoLettering too.
 */
#include <cmath>
#include <functional>
#include <string>

#include "pictures.h"

namespace art {

// suitX and suitY are in the caller's coordinates, not relative to the card's corner: the logo
// passes corner (0, 0) with suit (32, 38), while a card drawn round its centre passes a suit X of
// 0. The corner radius and the outline are fixed, so small cards look rounder than large ones.
void drawSuitCard(cairo_t* cr, double x, double y, double w, double h, int suit, double suitX,
                  double suitY, double size) {
    roundedRect(cr, x, y, w, h, 7);
    setColor(cr, hex(0xFFFDF6));
    // Filling with the path preserved leaves the same outline for the stroke that follows.
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x5E4A2A), 1.5);
    fillSuit(cr, suit, suitX, suitY, size, suitColor(suit));
}

// The outline and the shadow offset do not follow px, so the caller scales them with the letters:
// the main logo uses 10 and 5 at 118 px, the sister logos 5 and 3 at 40 px.
TextStyle logoLettering(double px, double outline, double shadowDy) {
    TextStyle t;
    t.font = "DejaVu Sans Condensed Bold";
    t.px = px;
    t.color = hex(0xFFF2B0);
    t.fillGradient = true;
    t.gradientBottom = hex(0xE39A1C);
    t.outline = outline;
    t.outlineColor = hex(0x5A2E00);
    t.shadowDy = shadowDy;
    t.shadowColor = hex(0x000000, 0.5);
    return t;
}

namespace {

// Top and bottom colours of the gold rims on round buttons and plaques; other pictures use the
// lighter one alone for edges and bows.
const Rgba kGold = hex(0xF2C14E);
const Rgba kGoldDark = hex(0x8A5A0B);

// Fills the current path with a vertical gradient from y0 to y1 in the coordinates in force at the
// call. By default the path survives, so that the caller can stroke its outline. Pass false, or
// start a new path afterwards, when the next shape is a separate one; otherwise both would be
// painted together.
void linearFill(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool preserve = true) {
    const Pattern p = linearGradient(0, y0, 0, y1, {{0, top}, {1, bottom}});
    cairo_set_source(cr, p.get());
    if (preserve) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
}

// The outline and shadow have fixed widths whatever px is. Callers change the colours on the
// returned copy before drawing.
TextStyle captionStyle(double px) {
    TextStyle t;
    t.font = "DejaVu Sans Condensed Bold";
    t.px = px;
    t.color = hex(0xFFFFFF);
    t.outline = 3;
    t.outlineColor = hex(0x000000, 0.55);
    t.shadowDy = 2;
    t.shadowColor = hex(0x000000, 0.35);
    return t;
}

// A glossy capsule button with an optional caption; the picture leaves room
// for its own soft shadow.
Surface capsule(int w, int h, Rgba base, const std::string& caption, double radius = -1) {
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        // The body keeps 4 px clear on each side and 3 px more at the bottom, where the shadow
        // falls. A 156 x 64 button therefore has a body of 148 x 53.
        const double m = 4, bw = w - 2 * m, bh = h - 2 * m - 3;
        if (radius < 0) {
            // A negative radius, the default, asks for fully round ends: half the body height,
            // 26.5 px for a button 64 px high.
            radius = bh / 2;
        }
        roundedRect(cr, m, m, bw, bh, radius);
        linearFill(cr, m, m + bh, lighter(base, 0.25), darker(base, 0.3));
        stroke(cr, darker(base, 0.55), 2.5);
        // The gloss covers the upper 48% of the body. Its radius follows the body's, less the
        // inset, and is held at 1 or more for bodies with tight corners.
        roundedRect(cr, m + 3, m + 2.5, bw - 6, bh * 0.48, std::max(1.0, radius - 3));
        linearFill(cr, m + 2, m + 2 + bh * 0.48, {1, 1, 1, 0.55}, {1, 1, 1, 0.08}, false);
        roundedRect(cr, m + 1.5, m + 1.5, bw - 3, bh - 3, std::max(1.0, radius - 1.5));
        stroke(cr, {1, 1, 1, 0.25}, 1);
        // An empty caption leaves the button blank, for a title label laid over it.
        if (!caption.empty()) {
            // Starts from half the body height and is fitted to the body less 20 px across and 8
            // px down, so a long translation does not reach the round ends.
            TextStyle t = fitText(caption, captionStyle(bh * 0.5), bw - 20, bh - 8);
            drawTextCentered(cr, caption, t, w / 2.0, m + bh / 2.0);
        }
    }
    dropShadow(s, 0, 3, 2, 0.45);
    return s;
}

// A round button with a drawn icon in white.
Surface roundButton(int size, Rgba base, const std::function<void(cairo_t*, double)>& icon) {
    // The icon callback draws with the origin at the centre of the face and receives the half size
    // to fill, 62% of the radius. A 76 px button has a radius of 34, so its icon gets about 21.
    // The centre is 1 px above the middle to leave room for the shadow.
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        const double r = size / 2.0 - 4, cx = size / 2.0, cy = size / 2.0 - 1;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        linearFill(cr, cy - r, cy + r, lighter(kGold, 0.3), kGoldDark);
        // The rim's fill kept its path. Without a fresh start the smaller face circle would be
        // added to it, and the face colour would cover the gold as well.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r - 3.5, 0, 2 * M_PI);
        linearFill(cr, cy - r, cy + r, lighter(base, 0.25), darker(base, 0.35));
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy - r * 0.45);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
        // The path outlives the restore, so the circle built under the scale is filled here as a
        // flat ellipse, 0.45 of the radius above the centre.
        cairo_restore(cr);
        fill(cr, {1, 1, 1, 0.18});
        // The save and restore keep the line widths and caps an icon sets, as well as its shifted
        // origin, from reaching later drawing.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        icon(cr, r * 0.62);
        cairo_restore(cr);
    }
    dropShadow(s, 0, 2, 2, 0.4);
    return s;
}

// Icon helpers: drawn around the origin, `u` is the icon's half size.
void white(cairo_t* cr) {
    setColor(cr, hex(0xFFFFFF));
}

// Sixteen arcs of 22.5 degrees alternate between the full radius and 78% of it. Cairo joins each
// arc to the end of the previous one with a straight line, and these lines form the flanks of the
// eight teeth.
void iconGear(cairo_t* cr, double u) {
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        double r = (i % 2 == 0) ? u : u * 0.78;
        cairo_arc(cr, 0, 0, r, a0, a1);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs in the opposite direction to the teeth. Under cairo's default winding rule the
    // two cancel there, so the fill leaves the middle open; a plain arc would be filled over.
    cairo_arc_negative(cr, 0, 0, u * 0.36, 2 * M_PI, 0);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
}

// The bars are centred at -0.55, 0 and 0.55 of u. One fill after the loop paints them, which
// relies on roundedRect adding to the current path instead of replacing it.
void iconMenu(cairo_t* cr, double u) {
    for (int i = -1; i <= 1; ++i) {
        roundedRect(cr, -u * 0.85, i * u * 0.55 - u * 0.13, u * 1.7, u * 0.26, u * 0.13);
    }
    white(cr);
    cairo_fill(cr);
}

// The body is the same in both states, so the two buttons line up when one replaces the other;
// what stands to its right differs.
void iconSpeaker(cairo_t* cr, double u, bool on) {
    cairo_new_path(cr);
    cairo_move_to(cr, -u * 0.9, -u * 0.32);
    cairo_line_to(cr, -u * 0.45, -u * 0.32);
    cairo_line_to(cr, u * 0.05, -u * 0.8);
    cairo_line_to(cr, u * 0.05, u * 0.8);
    cairo_line_to(cr, -u * 0.45, u * 0.32);
    cairo_line_to(cr, -u * 0.9, u * 0.32);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, u * 0.16);
    if (on) {
        // Two sound waves, each an arc reaching 0.8 radians above and below the horizontal, share
        // a centre near the mouth of the speaker.
        for (double r : {0.45, 0.8}) {
            cairo_new_path(cr);
            cairo_arc(cr, u * 0.1, 0, u * r, -0.8, 0.8);
            cairo_stroke(cr);
        }
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, u * 0.35, -u * 0.35);
        cairo_line_to(cr, u * 0.95, u * 0.35);
        cairo_move_to(cr, u * 0.95, -u * 0.35);
        cairo_line_to(cr, u * 0.35, u * 0.35);
        setColor(cr, hex(0xFF6B6B));
        cairo_stroke(cr);
    }
}

// Both diagonals form one path and are stroked once. The round caps add half the line width, so
// the arms reach about 0.76 of u on each axis.
void iconCross(cairo_t* cr, double u) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, u * 0.32);
    cairo_move_to(cr, -u * 0.6, -u * 0.6);
    cairo_line_to(cr, u * 0.6, u * 0.6);
    cairo_move_to(cr, u * 0.6, -u * 0.6);
    cairo_line_to(cr, -u * 0.6, u * 0.6);
    white(cr);
    cairo_stroke(cr);
}

// The outline starts at the tip on the left and runs clockwise through the upper half of the head,
// the shaft and the lower half. Points above and below the axis mirror each other, so a change to
// one needs the same change to the other.
void iconBack(cairo_t* cr, double u) {
    cairo_new_path(cr);
    cairo_move_to(cr, -u * 0.85, 0);
    cairo_line_to(cr, -u * 0.05, -u * 0.75);
    cairo_line_to(cr, -u * 0.05, -u * 0.32);
    cairo_line_to(cr, u * 0.85, -u * 0.32);
    cairo_line_to(cr, u * 0.85, u * 0.32);
    cairo_line_to(cr, -u * 0.05, u * 0.32);
    cairo_line_to(cr, -u * 0.05, u * 0.75);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
}

// The door is a notch in the outline, cut up from the floor between -0.18 and 0.18 of u. The
// button's face shows through it, so no second colour is needed.
void iconHome(cairo_t* cr, double u) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -u * 0.9);
    cairo_line_to(cr, u * 0.95, -u * 0.05);
    cairo_line_to(cr, u * 0.65, -u * 0.05);
    cairo_line_to(cr, u * 0.65, u * 0.8);
    cairo_line_to(cr, u * 0.18, u * 0.8);
    cairo_line_to(cr, u * 0.18, u * 0.3);
    cairo_line_to(cr, -u * 0.18, u * 0.3);
    cairo_line_to(cr, -u * 0.18, u * 0.8);
    cairo_line_to(cr, -u * 0.65, u * 0.8);
    cairo_line_to(cr, -u * 0.65, -u * 0.05);
    cairo_line_to(cr, -u * 0.95, -u * 0.05);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
}

// Uses its own yellow and a dark edge in place of the white of most icons. The edge width follows
// u, so it keeps its weight on a button of another size.
void iconStar(cairo_t* cr, double u) {
    star(cr, 0, u * 0.05, u, u * 0.42, 5);
    setColor(cr, hex(0xFFE46B));
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x9A6A00), u * 0.08);
}

// Each measure is a fraction of r, so the same chip serves as a single picture, as part of an icon
// and, under a vertical squeeze set by the caller, as a chip lying flat in a stack.
void chipShape(cairo_t* cr, double cx, double cy, double r, Rgba base) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    stroke(cr, darker(base, 0.5), r * 0.06);
    // Six white edge marks stand 60 degrees apart, each about 25 degrees long. The stroke is 0.22
    // r wide round a circle of 0.84 r, so a mark covers 0.73 r to 0.95 r and stays inside the rim.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.84, a - 0.22, a + 0.22);
        stroke(cr, hex(0xFFFFFF), r * 0.22);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    setColor(cr, lighter(base, 0.15));
    cairo_fill_preserve(cr);
    stroke(cr, hex(0xFFFFFF, 0.85), r * 0.05);
    fillSuit(cr, Spades, cx, cy, r * 0.55, hex(0xFFFFFF, 0.9));
}

void iconChips(cairo_t* cr, double u) {
    // Counts down so that the highest chip, green at -0.25 u, is painted first and the lowest, red
    // at 0.35 u, last. Each lower chip overlaps the one above it.
    for (int i = 2; i >= 0; --i) {
        cairo_save(cr);
        cairo_translate(cr, 0, u * 0.35 - i * u * 0.3);
        cairo_scale(cr, 1, 0.45);
        chipShape(cr, 0, 0, u * 0.85,
                  i == 0   ? hex(0xC62828)
                  : i == 1 ? hex(0x1565C0)
                           : hex(0x2E7D32));
        cairo_restore(cr);
    }
}

void iconGift(cairo_t* cr, double u) {
    roundedRect(cr, -u * 0.8, -u * 0.2, u * 1.6, u * 1.0, u * 0.1);
    fill(cr, hex(0xFFFFFF));
    roundedRect(cr, -u * 0.92, -u * 0.5, u * 1.84, u * 0.36, u * 0.08);
    // The lid is painted with the white still set from the box; only the ribbon after it needs a
    // new colour.
    cairo_fill(cr);
    cairo_rectangle(cr, -u * 0.14, -u * 0.5, u * 0.28, u * 1.3);
    fill(cr, hex(0xE53935));
    cairo_set_line_width(cr, u * 0.16);
    // The sign mirrors one loop of the bow to the other side. Both are stroked in the red left
    // from the ribbon.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -u * 0.5);
        cairo_curve_to(cr, side * u * 0.2, -u * 1.0, side * u * 0.75, -u * 0.95, side * u * 0.1,
                       -u * 0.5);
        cairo_stroke(cr);
    }
}

// Heights are multiples of u. Each bar's top is its height subtracted from 0.8 u, so the three
// stand on a common base line.
void iconBars(cairo_t* cr, double u) {
    const double heights[3] = {0.8, 1.4, 1.1};
    for (int i = 0; i < 3; ++i) {
        double x = -u * 0.85 + i * u * 0.6;
        roundedRect(cr, x, u * 0.8 - u * heights[i], u * 0.45, u * heights[i], u * 0.06);
    }
    white(cr);
    cairo_fill(cr);
}

void iconTrophy(cairo_t* cr, double u) {
    cairo_new_path(cr);
    cairo_move_to(cr, -u * 0.6, -u * 0.8);
    cairo_line_to(cr, u * 0.6, -u * 0.8);
    cairo_curve_to(cr, u * 0.6, 0, u * 0.3, u * 0.2, 0, u * 0.2);
    cairo_curve_to(cr, -u * 0.3, u * 0.2, -u * 0.6, 0, -u * 0.6, -u * 0.8);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
    // The stem and the foot are gathered into one path and filled with the white set for the cup.
    cairo_rectangle(cr, -u * 0.12, u * 0.15, u * 0.24, u * 0.4);
    roundedRect(cr, -u * 0.5, u * 0.55, u * 1.0, u * 0.28, u * 0.06);
    cairo_fill(cr);
    cairo_set_line_width(cr, u * 0.14);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Half circles that bulge outwards: the right handle runs from -90 to 90 degrees and the
        // left from 90 to 270. Their centres lie close to the cup's edge at 0.6 u, so the open
        // sides meet the cup.
        cairo_arc(cr, side * u * 0.62, -u * 0.45, u * 0.3, side > 0 ? -M_PI / 2 : M_PI / 2,
                  side > 0 ? M_PI / 2 : 3 * M_PI / 2);
        cairo_stroke(cr);
    }
}

void iconGrid(cairo_t* cr, double u) {
    for (int i = 0; i < 4; ++i) {
        // The remainder gives the column and the quotient the row. Tiles of 0.7 u start at -0.78
        // and 0.08, which leaves a gap of 0.16 u between them.
        double x = (i % 2) ? u * 0.08 : -u * 0.78, y = (i / 2) ? u * 0.08 : -u * 0.78;
        roundedRect(cr, x, y, u * 0.7, u * 0.7, u * 0.14);
    }
    white(cr);
    cairo_fill(cr);
}

// Drawn as text, not as a path, so its look depends on the font being available. On a 76 px button
// the letter is about 46 px high in font size.
void iconQuestion(cairo_t* cr, double u) {
    TextStyle t;
    t.font = "DejaVu Sans Bold";
    t.px = u * 2.2;
    t.color = hex(0xFFFFFF);
    drawTextCentered(cr, "?", t, 0, 0);
}

void iconCheck(cairo_t* cr, double u) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Round joins soften the corner of the tick to match its round ends.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, u * 0.32);
    cairo_move_to(cr, -u * 0.7, 0);
    cairo_line_to(cr, -u * 0.2, u * 0.5);
    cairo_line_to(cr, u * 0.75, -u * 0.55);
    white(cr);
    cairo_stroke(cr);
}

void iconPlus(cairo_t* cr, double u) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, u * 0.34);
    cairo_move_to(cr, -u * 0.7, 0);
    cairo_line_to(cr, u * 0.7, 0);
    cairo_move_to(cr, 0, -u * 0.7);
    cairo_line_to(cr, 0, u * 0.7);
    white(cr);
    cairo_stroke(cr);
}

// A ribbon badge: a banner with folded tails and a caption.
Surface ribbon(int w, int h, Rgba base, const std::string& caption, Rgba textColor) {
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        // For a height of 84 the band is 66 px high and starts at y = 8, and the tail measure is
        // about 27 px. The space under the band holds the lower edge of the tails and the shadow.
        const double m = 4, tail = h * 0.32, bandTop = m + 4, bandH = h - 2 * m - 10;
        // Draws the left tail, then its mirror image: multiplying by -side turns each distance
        // towards the middle. The point at 0.55 of the tail measure cuts the swallowtail notch
        // into the outer end.
        for (int side : {-1, 1}) {
            double x0 = side < 0 ? m : w - m;
            cairo_new_path(cr);
            cairo_move_to(cr, x0, bandTop + bandH * 0.25);
            cairo_line_to(cr, x0 + side * -tail * 1.4, bandTop + bandH * 0.25);
            cairo_line_to(cr, x0 + side * -tail * 1.4, bandTop + bandH + 6);
            cairo_line_to(cr, x0, bandTop + bandH + 6);
            cairo_line_to(cr, x0 + side * -tail * 0.55, bandTop + bandH * 0.62 + 3);
            cairo_close_path(cr);
            fill(cr, darker(base, 0.35));
        }
        // The band begins 0.9 of the tail measure inside the margin, while the tails reach in 1.4,
        // so it covers their inner ends. It has to be painted after them for the tails to look
        // folded behind it.
        const double bx = m + tail * 0.9, bw = w - 2 * bx;
        roundedRect(cr, bx, bandTop, bw, bandH, 6);
        linearFill(cr, bandTop, bandTop + bandH, lighter(base, 0.3), darker(base, 0.2));
        stroke(cr, kGold, 3);
        roundedRect(cr, bx + 5, bandTop + 5, bw - 10, bandH - 10, 3);
        stroke(cr, {1, 1, 1, 0.35}, 1);
        TextStyle t = captionStyle(bandH * 0.62);
        t.color = textColor;
        t.fillGradient = true;
        t.gradientBottom = darker(textColor, 0.18);
        // Fitting comes after the colours are set, because it starts from the finished style.
        // Unlike capsule, nothing here tests for an empty caption; blank ribbons are made with a
        // single space.
        t = fitText(caption, t, bw - 24, bandH - 10);
        drawTextCentered(cr, caption, t, w / 2.0, bandTop + bandH / 2.0);
    }
    dropShadow(s, 0, 3, 3, 0.5);
    return s;
}

// A round stamp badge with a caption and a small suit symbol (action badges).
Surface actionBadge(const std::string& word, int suit, Rgba base) {
    const int w = 168, h = 64;
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        roundedRect(cr, 4, 4, w - 8, h - 12, (h - 12) / 2.0);
        linearFill(cr, 4, h - 8, lighter(base, 0.25), darker(base, 0.3));
        stroke(cr, hex(0xFFFFFF, 0.9), 2.5);
        // The white disc sits in the round left end. With the fixed height of 64 its centre is
        // (32, 30) and its radius 21, which leaves a border of the badge colour round it.
        double cx = 4 + (h - 12) / 2.0 + 2, cy = 4 + (h - 12) / 2.0;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, (h - 12) / 2.0 - 5, 0, 2 * M_PI);
        fill(cr, hex(0xFFFFFF));
        fillSuit(cr, suit, cx, cy + 0.5, 28, suitColor(suit));
        // The word gets what lies to the right of the disc: 92 px of width, centred at x = 109,
        // halfway between 58 and 160. Changing the disc means changing these offsets too.
        TextStyle t = fitText(word, captionStyle(30), w - (cx + 30) - 14, h - 20);
        drawTextCentered(cr, word, t, (cx + 26 + w - 8) / 2.0, cy);
    }
    dropShadow(s, 0, 2, 2, 0.45);
    return s;
}

// Round badges: a dark lacquered plate with a gold rim and a large caption.
Surface plaque(int w, int h, const std::string& caption, Rgba base) {
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        const double m = 6;
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m - 4, (h - 2 * m) / 2.0);
        linearFill(cr, m, h - m, lighter(kGold, 0.35), kGoldDark, false);
        // The coloured plate lies 5 px inside the gold shape, and the gold left uncovered is the
        // rim.
        roundedRect(cr, m + 5, m + 5, w - 2 * m - 10, h - 2 * m - 14, (h - 2 * m - 10) / 2.0);
        linearFill(cr, m, h - m, lighter(base, 0.2), darker(base, 0.35), false);
        TextStyle t = captionStyle(h * 0.48);
        t.color = hex(0xFFF3C4);
        t.fillGradient = true;
        t.gradientBottom = hex(0xF2B33D);
        t.outlineColor = hex(0x3A1E00, 0.8);
        // Clear of the stars at both ends.
        t = fitText(caption, t, w - 2 * (m + 36), h - 36);
        drawTextCentered(cr, caption, t, w / 2.0, h / 2.0 - 2);
        // The stars stand 28 px from each end with a radius of 8, so they reach 36 px in. The
        // caption keeps 42 px clear on both sides: on a plaque 340 px wide it has x = 42 to 298.
        for (int side : {-1, 1}) {
            star(cr, w / 2.0 + side * (w / 2.0 - m - 22), h / 2.0 - 2, 8, 3.5, 4);
            fill(cr, kGold);
        }
    }
    dropShadow(s, 0, 3, 3, 0.5);
    return s;
}

// Builds a square meant to be stretched, so the decoration is the same on each side. The radius
// has to be above 9, since the innermost line uses radius - 9; the smallest one passed is 18.
Surface nineSlicePanel(int size, Rgba base, Rgba rim, double radius) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        const double m = 8;
        roundedRect(cr, m, m, size - 2 * m, size - 2 * m, radius);
        linearFill(cr, m, size - m, lighter(rim, 0.3), darker(rim, 0.35), false);
        roundedRect(cr, m + 6, m + 6, size - 2 * m - 12, size - 2 * m - 12, radius - 5);
        // The plate is painted over the solid rim shape. A base colour with transparency, like
        // that of panel.png, therefore lets the rim colour through and not the background.
        linearFill(cr, m, size - m, lighter(base, 0.12), darker(base, 0.2));
        stroke(cr, darker(rim, 0.5), 1.5);
        roundedRect(cr, m + 10, m + 10, size - 2 * m - 20, size - 2 * m - 20, radius - 9);
        stroke(cr, {rim.r, rim.g, rim.b, 0.45}, 1);
    }
    dropShadow(s, 0, 3, 3, 0.5);
    return s;
}

// The gradient ends on the same colour with an alpha of 0, so only the strength changes towards
// the edge. Beyond the circle cairo continues the last stop, which keeps the corners transparent
// although the whole surface is painted.
Surface glowDisc(int size, Rgba color) {
    Surface s = newSurface(size, size);
    Context c = newContext(s);
    const Pattern p = radialGradient(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0,
                                     {{0, color}, {1, {color.r, color.g, color.b, 0}}});
    cairo_set_source(c.get(), p.get());
    cairo_paint(c.get());
    return s;
}

Surface lightRays(int size) {
    Surface s = newSurface(size, size);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    const double cx = size / 2.0, r = size / 2.0;
    const Pattern p = radialGradient(
        cx, cx, 0, cx, cx, r,
        {{0, {1, 0.95, 0.7, 0.95}}, {0.4, {1, 0.85, 0.4, 0.45}}, {1, {1, 0.8, 0.3, 0}}});
    const int rays = 16;
    // Sixteen wedges start 22.5 degrees apart, each 0.18 radians or about 10 degrees wide. The
    // move to the centre opens a new wedge, and they are filled together with one gradient that
    // fades to nothing at the rim.
    for (int i = 0; i < rays; ++i) {
        double a = i * 2 * M_PI / rays;
        cairo_move_to(cr, cx, cx);
        cairo_arc(cr, cx, cx, r, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // A glow of half the size hides the point where the wedges meet. The offset of a quarter of
    // the size centres it: for 240 px it is a 120 px disc placed at (60, 60).
    Surface core = glowDisc(size / 2, {1, 0.95, 0.75, 0.8});
    cairo_set_source_surface(cr, core.get(), size / 4.0, size / 4.0);
    cairo_paint(cr);
    return s;
}

Surface lightStreak(int w, int h) {
    Surface s = newSurface(w, h);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    const Pattern p =
        linearGradient(0, 0, 0, h, {{0, {1, 1, 1, 0}}, {0.5, {1, 1, 1, 0.9}}, {1, {1, 1, 1, 0}}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    // Fade the two ends as well.
    const Pattern m = linearGradient(
        0, 0, w, 0,
        {{0, {0, 0, 0, 1}}, {0.2, {0, 0, 0, 0}}, {0.8, {0, 0, 0, 0}}, {1, {0, 0, 0, 1}}});
    // This operator removes what is already there in proportion to the alpha of the source. The
    // mask is opaque at both ends and clear from 20% to 80% of the width, so the middle stays
    // untouched. It must follow the streak itself, since it adds no colour.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, m.get());
    cairo_paint(cr);
    return s;
}

Surface yellowStrip(int w, int h) {
    Surface s = newSurface(w, h);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    const Pattern p =
        linearGradient(0, 0, 0, h,
                       // Soft at both ends: the strip comes to rest across the stake's words,
                       // and a bright lower edge would cut the button in two.
                       {{0, {1, 0.85, 0.2, 0}},
                        {0.55, {1, 0.9, 0.35, 0.2}},
                        {0.85, {1, 0.95, 0.6, 0.38}},
                        {1, {1, 0.95, 0.6, 0}}});
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
    return s;
}

// The outline runs from the shaft's top left corner round to the point at the bottom. The point
// stops 6 px above the edge, which leaves room for the shadow.
Surface arrowDown(int w, int h) {
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        cairo_move_to(cr, w * 0.32, 4);
        cairo_line_to(cr, w * 0.68, 4);
        cairo_line_to(cr, w * 0.68, h * 0.45);
        cairo_line_to(cr, w - 4, h * 0.45);
        cairo_line_to(cr, w / 2.0, h - 6);
        cairo_line_to(cr, 4, h * 0.45);
        cairo_line_to(cr, w * 0.32, h * 0.45);
        cairo_close_path(cr);
        // The path is kept for the dark outline, stroked directly so that its joins can be
        // rounded.
        linearFill(cr, 0, h, hex(0xFFF176), hex(0xF9A825));
        setColor(cr, hex(0x8D5B00));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    dropShadow(s, 0, 2, 2, 0.5);
    return s;
}

Surface sliderThumb(int size) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        double r = size / 2.0 - 3;
        cairo_arc(cr, size / 2.0, size / 2.0, r, 0, 2 * M_PI);
        linearFill(cr, 0, size, hex(0xFFF4C2), hex(0xC98A12));
        stroke(cr, hex(0x7A4B00), 1.5);
        // The outline of the knob is dropped before the small bright centre is drawn, so that the
        // two circles are not filled as one shape.
        cairo_new_path(cr);
        cairo_arc(cr, size / 2.0, size / 2.0, r * 0.45, 0, 2 * M_PI);
        fill(cr, hex(0xFFFFFF, 0.8));
    }
    dropShadow(s, 0, 1, 1, 0.5);
    return s;
}

// Uses the same outer shape as progressTrack, 1 px inside the picture with fully round ends. Both
// are made at 400 x 22, so the bar covers the track exactly; change the two together.
Surface progressBar(int w, int h) {
    Surface s = newSurface(w, h);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2.0 - 1);
    linearFill(cr, 0, h, hex(0xFFE082), hex(0xE09A12));
    stroke(cr, hex(0x7A4B00), 1.5);
    roundedRect(cr, 4, 2.5, w - 8, h * 0.38, h * 0.2);
    fill(cr, {1, 1, 1, 0.45});
    return s;
}

Surface progressTrack(int w, int h) {
    Surface s = newSurface(w, h);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2.0 - 1);
    // Both ends of the gradient are slightly transparent, so the table shows faintly through the
    // empty part.
    linearFill(cr, 0, h, hex(0x0B1A10, 0.9), hex(0x23402C, 0.9));
    stroke(cr, hex(0x000000, 0.6), 1.5);
    return s;
}

Surface ringPiece(int size, double width, double startDeg, double sweepDeg, Rgba color) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        // The radius is that of the middle of the line. Taking off half the width and 3 px more
        // leaves space for the glow: size 132 with width 6 gives 60, and the line covers 57 to 63.
        double r = size / 2.0 - width / 2 - 3;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, width);
        // Draws the arc twice, half a turn apart. Angles grow clockwise because y points down: a
        // start of -30 and a sweep of 90 give -30 to 60 and 150 to 240 degrees.
        for (int k = 0; k < 2; ++k) {
            double a0 = (startDeg + k * 180) * M_PI / 180, a1 = a0 + sweepDeg * M_PI / 180;
            cairo_new_path(cr);
            cairo_arc(cr, size / 2.0, size / 2.0, r, a0, a1);
            setColor(cr, color);
            cairo_stroke(cr);
        }
    }
    // The glow is made from a copy, because blurring the picture itself would lose the sharp arcs.
    Surface glow = newSurface(size, size);
    {
        Context c = newContext(glow);
        cairo_set_source_surface(c.get(), s.get(), 0, 0);
        cairo_paint(c.get());
    }
    blur(glow, 3);
    Context c = newContext(s);
    // Painting behind the existing pixels puts the glow under the arcs, so they keep their crisp
    // edges.
    cairo_set_operator(c.get(), CAIRO_OPERATOR_DEST_OVER);
    cairo_set_source_surface(c.get(), glow.get(), 0, 0);
    cairo_paint(c.get());
    return s;
}

Surface spinner(int size) {
    Surface s = newSurface(size, size);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    const int dots = 12;
    for (int i = 0; i < dots; ++i) {
        // Dots run clockwise from the top. Each is larger than the one before, from a radius of 3
        // up to 5.75, so the ring seems to turn when the picture is rotated.
        double a = -M_PI / 2 + i * 2 * M_PI / dots;
        double r = size / 2.0 - 8;
        cairo_new_path(cr);
        cairo_arc(cr, size / 2.0 + r * std::cos(a), size / 2.0 + r * std::sin(a),
                  3 + 3.0 * i / dots, 0, 2 * M_PI);
        // Dividing by dots - 1 makes the last dot fully opaque; the first has an alpha of 0.15.
        fill(cr, {1, 1, 1, 0.15 + 0.85 * i / (dots - 1)});
    }
    return s;
}

Surface chip(int size, Rgba base) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        // The chip is 3 px smaller than the half size and raised by 1 px, which keeps its shadow
        // inside the picture.
        chipShape(c.get(), size / 2.0, size / 2.0 - 1, size / 2.0 - 3, base);
    }
    dropShadow(s, 0, 1, 1, 0.5);
    return s;
}

Surface chipStack(int size) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        const Rgba colors[4] = {hex(0x2E7D32), hex(0x1565C0), hex(0x212121), hex(0xC62828)};
        // Built from the bottom up, each chip 12% of the size higher than the last, so the upper
        // chips cover the lower. In a 72 px picture the centres lie at y = 54, 45.4, 36.7 and
        // 28.1.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, size / 2.0, size * 0.75 - i * size * 0.12);
            cairo_scale(cr, 1, 0.42);
            double r = size / 2.0 - 5;
            cairo_new_path(cr);
            // The darker disc behind the face is the chip's side. Its offset of 8 is squeezed
            // along with the rest, so about 3.4 px of it show.
            cairo_arc(cr, 0, 8, r, 0, 2 * M_PI);
            fill(cr, darker(colors[i], 0.45));
            chipShape(cr, 0, 0, r, colors[i]);
            cairo_restore(cr);
        }
    }
    dropShadow(s, 0, 2, 2, 0.5);
    return s;
}

Surface logo() {
    // Room round the word for its outline and drop shadow, which the edge of
    // a tighter picture cut off straight.
    const int w = 500, h = 216;
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        // The word keeps the middle of the picture, where the layouts put it.
        cairo_translate(cr, 0, (h - 200) / 2.0);
        // A small fan of cards behind the word.
        const int suits[3] = {Spades, Hearts, Diamonds};
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // The three cards share this pivot below them. The second translation comes after the
            // turn, so each card's lower edge stays 18 px from the pivot and they open like a hand
            // of cards by 0.32 radians at a time.
            cairo_translate(cr, w / 2.0, 120);
            cairo_rotate(cr, (i - 1) * 0.32);
            cairo_translate(cr, -32, -108);
            drawSuitCard(cr, 0, 0, 64, 90, suits[i], 32, 38, 34);
            cairo_restore(cr);
        }
        // The word is painted after the fan, which makes it cover the lower part of the cards.
        drawTextCentered(cr, "ROKKA", logoLettering(118, 10, 5), w / 2.0, 128);
    }
    dropShadow(s, 0, 3, 3, 0.35);
    return s;
}

// Thrown items and their splats.
Surface tomato(int size) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        double cx = size / 2.0, cy = size / 2.0 + 3, r = size / 2.0 - 7;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.08, 0.95);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // Restoring before the fill keeps the widened outline but leaves the gradient circular, in
        // unscaled pixels.
        cairo_restore(cr);
        const Pattern p = radialGradient(
            cx - r * 0.35, cy - r * 0.4, 2, cx, cy, r,
            {{0, {1, 0.55, 0.45}}, {0.5, {0.88, 0.12, 0.08}}, {1, {0.55, 0.04, 0.02}}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        // Five pointed leaves spread from one spot near the top, with vertical distances about
        // half the horizontal ones to look seen from the side. Their lengths are pixels and do not
        // follow size, so a larger tomato would need them enlarged.
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - r + 2);
            cairo_line_to(cr, cx + 12 * std::cos(a - 0.3), cy - r + 2 + 7 * std::sin(a - 0.3));
            cairo_line_to(cr, cx + 16 * std::cos(a), cy - r + 2 + 9 * std::sin(a));
            cairo_close_path(cr);
            fill(cr, hex(0x2E7D32));
        }
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - r + 1, 3, 0, 2 * M_PI);
        fill(cr, hex(0x1B5E20));
    }
    dropShadow(s, 0, 2, 2, 0.4);
    return s;
}

Surface egg(int size) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        double cx = size / 2.0, cy = size / 2.0 + 2;
        // Three curves run from the top down the right side, under the base and back up the left.
        // The left control points mirror the right ones; change them in pairs or the egg becomes
        // lopsided.
        cairo_move_to(cr, cx, cy - size * 0.4);
        cairo_curve_to(cr, cx + size * 0.3, cy - size * 0.4, cx + size * 0.34, cy + size * 0.1,
                       cx + size * 0.3, cy + size * 0.2);
        cairo_curve_to(cr, cx + size * 0.25, cy + size * 0.38, cx - size * 0.25, cy + size * 0.38,
                       cx - size * 0.3, cy + size * 0.2);
        cairo_curve_to(cr, cx - size * 0.34, cy + size * 0.1, cx - size * 0.3, cy - size * 0.4, cx,
                       cy - size * 0.4);
        cairo_close_path(cr);
        const Pattern p =
            radialGradient(cx - size * 0.12, cy - size * 0.15, 2, cx, cy, size * 0.45,
                           {{0, {1, 1, 0.97}}, {0.7, {0.95, 0.9, 0.8}}, {1, {0.78, 0.7, 0.58}}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    }
    dropShadow(s, 0, 2, 2, 0.4);
    return s;
}

Surface bomb(int size) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        // The body lies left of and below the middle to make room for the fuse and the spark at
        // the upper right.
        double cx = size * 0.45, cy = size * 0.58, r = size * 0.32;
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        const Pattern p = radialGradient(
            cx - r * 0.4, cy - r * 0.4, 1, cx, cy, r,
            {{0, {0.55, 0.58, 0.65}}, {0.5, {0.15, 0.16, 0.2}}, {1, {0.03, 0.03, 0.05}}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
        cairo_save(cr);
        // The cap is centred on the upper right of the body, just inside its edge, and turned by
        // 45 degrees so that it faces the fuse.
        cairo_translate(cr, cx + r * 0.62, cy - r * 0.62);
        cairo_rotate(cr, M_PI / 4);
        cairo_rectangle(cr, -6, -5, 12, 10);
        fill(cr, hex(0x455A64));
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + r * 0.75, cy - r * 0.8);
        cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.4, cx + r * 1.3, cy - r * 1.1, cx + r * 1.35,
                       cy - r * 1.45);
        stroke(cr, hex(0x8D6E63), 3);
        star(cr, cx + r * 1.38, cy - r * 1.5, 8, 3, 6);
        fill(cr, hex(0xFFD54F));
        star(cr, cx + r * 1.38, cy - r * 1.5, 4, 1.5, 6);
        fill(cr, hex(0xFFFFFF));
    }
    dropShadow(s, 0, 2, 2, 0.4);
    return s;
}

Surface dung(int size) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        double cx = size / 2.0;
        // Each row holds the centre height, half width and half height of one tier as fractions of
        // the size. The rows go from bottom to top, so each tier covers part of the one below.
        const double tiers[3][3] = {{0.78, 0.36, 0.2}, {0.6, 0.28, 0.16}, {0.42, 0.2, 0.12}};
        for (int i = 0; i < 3; ++i) {
            double y = size * tiers[i][0], rx = size * tiers[i][1], ry = size * tiers[i][2];
            cairo_save(cr);
            cairo_translate(cr, cx, y);
            // Scaling a unit circle gives the ellipse. The restore that follows returns to pixels,
            // which the gradient needs because its limits are given as y - ry and y + ry.
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            linearFill(cr, y - ry, y + ry, hex(0xA1887F), hex(0x4E342E), false);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 4, size * 0.3);
        cairo_curve_to(cr, cx, size * 0.18, cx + 8, size * 0.16, cx + 6, size * 0.08);
        cairo_curve_to(cr, cx + 14, size * 0.18, cx + 8, size * 0.3, cx - 4, size * 0.3);
        fill(cr, hex(0x6D4C41));
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + side * size * 0.1, size * 0.6, size * 0.055, 0, 2 * M_PI);
            fill(cr, hex(0xFFFFFF));
            cairo_new_path(cr);
            // The pupils sit 1% of the size lower than the whites.
            cairo_arc(cr, cx + side * size * 0.1, size * 0.61, size * 0.028, 0, 2 * M_PI);
            fill(cr, hex(0x000000));
        }
    }
    dropShadow(s, 0, 2, 2, 0.4);
    return s;
}

// A splat: an irregular blob with droplets around it.
Surface splat(int size, Rgba outer, Rgba inner, uint64_t seed, bool yolk = false) {
    Surface s = newSurface(size, size);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    // The outline and the droplets draw from this one generator in turn. An extra draw, or a
    // changed lobe count, alters the shapes that come after it even when the seed stays the same.
    Random rnd(seed);
    const double cx = size / 2.0, cy = size / 2.0;
    // Adds one closed blob round the centre. Each lobe gets a random radius between 70% and 115%
    // of the one asked for, and curves join the lobe tips.
    auto blob = [&](double radius, Rgba color, int lobes) {
        cairo_new_path(cr);
        std::vector<double> radii(lobes);
        for (double& r : radii) {
            r = radius * rnd.uniform(0.7, 1.15);
        }
        // The first pass only moves to the starting tip; the others each draw one curve. Going on
        // to i = lobes wraps back to radii[0], so the outline ends where it began.
        for (int i = 0; i <= lobes; ++i) {
            double a0 = (i - 1) * 2 * M_PI / lobes, a1 = i * 2 * M_PI / lobes;
            // Adding lobes before the remainder keeps the index valid at i = 0, where i - 1 would
            // be negative.
            double r0 = radii[(i + lobes - 1) % lobes], r1 = radii[i % lobes];
            double x1 = cx + r1 * std::cos(a1), y1 = cy + r1 * std::sin(a1);
            if (i == 0) {
                cairo_move_to(cr, x1, y1);
                continue;
            }
            // The second control point lies halfway between two tips at 82% of the smaller radius.
            // It pulls the curve inwards there, while the first, at 110% just past the old tip,
            // makes the lobe bulge.
            double am = (a0 + a1) / 2, rm = std::min(r0, r1) * 0.82;
            cairo_curve_to(cr, cx + r0 * 1.1 * std::cos(a0 + 0.25),
                           cy + r0 * 1.1 * std::sin(a0 + 0.25), cx + rm * std::cos(am),
                           cy + rm * std::sin(am), x1, y1);
        }
        cairo_close_path(cr);
        fill(cr, color);
    };
    blob(size * 0.33, outer, 11);
    // Nine droplets lie at 36% to 46% of the size from the centre, outside the nominal blob radius
    // of 33%, so most of them look flung off.
    for (int i = 0; i < 9; ++i) {
        double a = rnd.uniform(0, 2 * M_PI), d = size * rnd.uniform(0.36, 0.46);
        cairo_new_path(cr);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a), size * rnd.uniform(0.02, 0.045),
                  0, 2 * M_PI);
        fill(cr, outer);
    }
    // With a yolk, a smooth shaded disc slightly off centre takes the place of the irregular inner
    // blob.
    if (yolk) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + 3, cy - 2, size * 0.14, 0, 2 * M_PI);
        const Pattern p = radialGradient(cx, cy - 5, 1, cx + 3, cy - 2, size * 0.14,
                                         {{0, {1, 0.9, 0.45}}, {1, {0.95, 0.6, 0.05}}});
        cairo_set_source(cr, p.get());
        cairo_fill(cr);
    } else {
        blob(size * 0.18, inner, 8);
    }
    return s;
}

Surface explosion(int size, const std::string& word) {
    Surface s = newSurface(size, size);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    const double cx = size / 2.0;
    // Three stars are laid over each other from large and dark to small and pale. Their point
    // counts of 11, 9 and 7 differ, so the spikes do not line up.
    star(cr, cx, cx, size * 0.48, size * 0.26, 11);
    fill(cr, hex(0xE65100));
    star(cr, cx, cx, size * 0.36, size * 0.2, 9, 0.3);
    fill(cr, hex(0xFFA000));
    star(cr, cx, cx, size * 0.22, size * 0.12, 7, 0.1);
    fill(cr, hex(0xFFF59D));
    TextStyle t = captionStyle(size * 0.2);
    t.color = hex(0xFFFFFF);
    t.outlineColor = hex(0xB71C1C);
    t.outline = 4;
    // The word is drawn at a fifth of the size, 24 px for a picture of 120, without being fitted
    // to a width.
    drawTextCentered(cr, word, t, cx, cx);
    return s;
}

void iconMedal(cairo_t* cr, double u) {
    // The two ribbon ends cross the middle line, since their last point lies on the opposite side.
    // The disc is painted after them and covers the crossing.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * u * 0.15, -u * 0.2);
        cairo_line_to(cr, side * u * 0.75, -u * 0.95);
        cairo_line_to(cr, side * u * 0.35, -u * 0.95);
        cairo_line_to(cr, -side * u * 0.2, -u * 0.3);
        cairo_close_path(cr);
        fill(cr, side < 0 ? hex(0xE53935) : hex(0x1E88E5));
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, u * 0.3, u * 0.62, 0, 2 * M_PI);
    white(cr);
    cairo_fill(cr);
    star(cr, 0, u * 0.33, u * 0.4, u * 0.17, 5);
    fill(cr, hex(0xF9A825));
}

void iconShare(cairo_t* cr, double u) {
    const double pts[3][2] = {{u * 0.55, -u * 0.6}, {-u * 0.55, 0}, {u * 0.55, u * 0.6}};
    cairo_set_line_width(cr, u * 0.16);
    white(cr);
    // The links are stroked first and the three dots painted over their ends. The line visits the
    // left dot second, so one path makes both links.
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    cairo_stroke(cr);
    for (const auto& p : pts) {
        cairo_new_path(cr);
        cairo_arc(cr, p[0], p[1], u * 0.28, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// A round sign with a letter: "i" for notices, "!" for warnings.
Surface sign(int size, Rgba base, const std::string& letter) {
    // The symbol is text drawn by the icon callback; the lambda keeps its own copy of the letter
    // and adapts the font size to the button.
    return roundButton(size, base, [letter](cairo_t* cr, double u) {
        TextStyle t;
        t.font = "DejaVu Serif Bold";
        t.px = u * 2.1;
        t.color = hex(0xFFFFFF);
        drawTextCentered(cr, letter, t, 0, 0);
    });
}

Surface giftBox(int size) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        // Measures are fractions of half the size. The centre is lowered by 6% of the size to make
        // room for the bow above the lid.
        const double u = size / 2.0, cx = u, cy = u + size * 0.06;
        roundedRect(cr, cx - u * 0.72, cy - u * 0.2, u * 1.44, u * 0.86, 6);
        linearFill(cr, cy - u * 0.2, cy + u * 0.66, hex(0xEF5350), hex(0xB71C1C), false);
        roundedRect(cr, cx - u * 0.82, cy - u * 0.46, u * 1.64, u * 0.32, 5);
        linearFill(cr, cy - u * 0.46, cy - u * 0.14, hex(0xFF6F60), hex(0xC62828), false);
        // The band runs from the top of the lid to the bottom of the box, 1.12 u in all, and is
        // painted after both so that it crosses the gap between them.
        cairo_rectangle(cr, cx - u * 0.12, cy - u * 0.46, u * 0.24, u * 1.12);
        linearFill(cr, cy - u * 0.46, cy + u * 0.66, kGold, kGoldDark, false);
        cairo_set_line_width(cr, u * 0.13);
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - u * 0.46);
            cairo_curve_to(cr, cx + side * u * 0.15, cy - u * 1.0, cx + side * u * 0.75,
                           cy - u * 0.95, cx + side * u * 0.08, cy - u * 0.46);
            setColor(cr, kGold);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 4; ++i) {
            star(cr, cx + (i % 2 ? 1 : -1) * u * (0.8 + 0.1 * i), cy - u * (0.9 - 0.35 * i), 7, 2.5,
                 4);
            fill(cr, hex(0xFFF59D));
        }
    }
    dropShadow(s, 0, 3, 3, 0.45);
    return s;
}

Surface chipsPile(int w, int h) {
    Surface s = newSurface(w, h);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        const Rgba colors[4] = {hex(0xC62828), hex(0x1565C0), hex(0x2E7D32), hex(0x212121)};
        const double stacks[5][3] = {
            {0.22, 4, 0}, {0.5, 6, 1}, {0.78, 5, 2}, {0.36, 2, 3}, {0.64, 3, 0}};
        for (int k = 0; k < 5; ++k) {
            // The first three stacks form the back row at 72% of the height; the last two stand
            // lower, at 86%, and are painted later so that they appear in front.
            double x = w * stacks[k][0], base = h * (k < 3 ? 0.72 : 0.86);
            double r = h * 0.2;
            for (int i = 0; i < int(stacks[k][1]); ++i) {
                cairo_save(cr);
                // Each chip rises 0.32 of the radius above the one below it. For a height of 120
                // the radius is 24 and the step 7.7 px.
                cairo_translate(cr, x, base - i * r * 0.32);
                cairo_scale(cr, 1, 0.42);
                cairo_new_path(cr);
                cairo_arc(cr, 0, r * 0.35, r, 0, 2 * M_PI);
                fill(cr, darker(colors[(k + i) % 4], 0.45));
                // Adding the stack and chip numbers moves the colour on by one with each chip, so
                // neighbours in a stack differ. The remainder wraps round the four colours, and
                // the side above uses the same index.
                chipShape(cr, 0, 0, r, colors[(k + i) % 4]);
                cairo_restore(cr);
            }
        }
    }
    dropShadow(s, 0, 3, 3, 0.45);
    return s;
}

Surface ratingStar(int size, bool on) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        star(cr, size / 2.0, size / 2.0 + 2, size / 2.0 - 4, size * 0.2, 5);
        // Both branches fill with the path preserved and leave the outline colour set, because the
        // stroke after them is shared. The two stars thus have the same shape and can replace each
        // other in place.
        if (on) {
            linearFill(cr, 0, size, hex(0xFFF176), hex(0xF9A825));
            setColor(cr, hex(0x9A6A00));
        } else {
            setColor(cr, hex(0x000000, 0.3));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0xFFFFFF, 0.6));
        }
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    dropShadow(s, 0, 2, 2, 0.4);
    return s;
}

// The buttons whose pictures carry their title. Each also exists blank, as
// "<name>-blank.png" of the same size, for a localised title label on top.
struct WordedButton {
    // Must end in a four-character extension such as ".png", which blankName cuts off.
    const char* frame;
    int w, h;
    uint32_t color;
    // The string table key of the title, looked up when the worded picture is made.
    const char* key;
};

// A new row here yields both pictures: the blank one through addInterface and the titled one
// through addWordedPictures.
const WordedButton kWordedButtons[] = {
    {"btn-play.png", 156, 64, 0x2E9E4F, "game_play"},
    {"btn-thiep.png", 156, 64, 0xEF8A17, "game_thiep"},
    {"btn-trung.png", 156, 64, 0x2A7BD1, "game_trung"},
    {"btn-xo.png", 156, 64, 0x8E44AD, "game_xo"},
    {"btn-cup.png", 156, 64, 0xD3362D, "game_cup"},
    {"btn-continue.png", 196, 68, 0x2E9E4F, "button_continue"},
    {"btn-leave.png", 196, 68, 0xD3362D, "game_leave"},
    {"btn-gameover.png", 196, 68, 0xEF8A17, "game_game_over"},
    {"btn-yes.png", 150, 60, 0x2E9E4F, "info_dialog_yes"},
    {"btn-no.png", 150, 60, 0xD3362D, "info_dialog_no"},
    {"btn-ok.png", 150, 60, 0x2A7BD1, "info_dialog_ok"},
    {"btn-receive.png", 196, 68, 0xEF8A17, "daily_reward_receive"},
    {"btn-watch.png", 196, 68, 0x12A39A, "money_dialog_watch"},
    {"btn-start.png", 220, 76, 0x2E9E4F, "betting_dialog_play"},
};

// Drops the last four characters without checking them: "btn-play.png" keeps "btn-play" and
// becomes "btn-play-blank.png".
std::string blankName(const std::string& frame) {
    return frame.substr(0, frame.size() - 4) + "-blank.png";
}

}  // namespace

// Adds the pictures that are the same for each language. The strings are the frame names by which
// they are found later, so renaming one here also means changing those who look it up.
void addInterface(SpriteSheet& sheet) {
    // Table action buttons and dialog buttons without their words.
    const Rgba green = hex(0x2E9E4F), orange = hex(0xEF8A17), blue = hex(0x2A7BD1),
               red = hex(0xD3362D), purple = hex(0x8E44AD), grey = hex(0x7D8590),
               teal = hex(0x12A39A);
    for (const WordedButton& b : kWordedButtons) {
        sheet.add(blankName(b.frame), capsule(b.w, b.h, hex(b.color), ""));
    }
    // Plain buttons that carry a title from the string tables.
    sheet.add("btn-green.png", capsule(156, 60, green, ""));
    sheet.add("btn-orange.png", capsule(156, 60, orange, ""));
    sheet.add("btn-blue.png", capsule(156, 60, blue, ""));
    sheet.add("btn-red.png", capsule(156, 60, red, ""));
    sheet.add("btn-grey.png", capsule(156, 60, grey, ""));
    // A radius of 14 makes a rounded rectangle here; the default would give this height fully
    // round ends of 27.5 px.
    sheet.add("btn-level.png", capsule(150, 66, hex(0x3B2A1A), "", 14));
    sheet.add("btn-level-off.png", capsule(150, 66, hex(0x4A4A4A), "", 14));

    const Rgba deep = hex(0x1F5E3A);
    sheet.add("btn-settings.png", roundButton(76, deep, iconGear));
    sheet.add("btn-menu.png", roundButton(76, deep, iconMenu));
    sheet.add("btn-sound-on.png",
              roundButton(76, deep, [](cairo_t* cr, double u) { iconSpeaker(cr, u, true); }));
    // The muted state differs in two ways: a grey face, and a red cross in place of the sound
    // waves.
    sheet.add("btn-sound-off.png", roundButton(76, hex(0x5A5F66), [](cairo_t* cr, double u) {
                  iconSpeaker(cr, u, false);
              }));
    sheet.add("btn-close.png", roundButton(60, red, iconCross));
    sheet.add("btn-back.png", roundButton(76, deep, iconBack));
    sheet.add("btn-home.png", roundButton(76, deep, iconHome));
    sheet.add("btn-luckystar.png", roundButton(76, purple, iconStar));
    sheet.add("btn-betting.png", roundButton(76, deep, iconChips));
    sheet.add("btn-freechip.png", roundButton(76, teal, iconPlus));
    sheet.add("btn-dailyreward.png", roundButton(76, red, iconGift));
    sheet.add("btn-statistics.png", roundButton(76, blue, iconBars));
    sheet.add("btn-leaderboard.png", roundButton(76, orange, iconTrophy));
    sheet.add("btn-rate.png", roundButton(76, orange, iconStar));
    sheet.add("btn-moregames.png", roundButton(76, blue, iconGrid));
    sheet.add("btn-help.png", roundButton(76, deep, iconQuestion));
    sheet.add("btn-check.png", roundButton(60, green, iconCheck));
    sheet.add("btn-achievements.png", roundButton(76, purple, iconMedal));
    sheet.add("btn-share.png", roundButton(76, blue, iconShare));
    sheet.add("icon-info.png", sign(64, blue, "i"));
    sheet.add("icon-warning.png", sign(64, orange, "!"));
    sheet.add("gift-box.png", giftBox(170));
    sheet.add("chips-pile.png", chipsPile(200, 120));
    sheet.add("star-on.png", ratingStar(56, true));
    sheet.add("star-off.png", ratingStar(56, false));

    // Panels and nine-slice frames (insets: 32 px on every side).
    sheet.add("dialog-bg.png", nineSlicePanel(128, hex(0x17452B), hex(0xE0A93A), 26));
    sheet.add("dialog-bg-dark.png", nineSlicePanel(128, hex(0x1D1F2B), hex(0xC9A04A), 26));
    sheet.add("panel.png", nineSlicePanel(96, hex(0x0E2A1A, 0.85), hex(0x6D8F78), 18));
    // A single space gives a ribbon without words, to be titled by a label.
    sheet.add("ribbon-red.png", ribbon(380, 84, hex(0xB71C1C), " ", hex(0xFFFFFF)));
    sheet.add("ribbon-green.png", ribbon(380, 84, hex(0x1E7B45), " ", hex(0xFFFFFF)));
    sheet.add("money-bar.png", capsule(240, 52, hex(0x10261A), "", 22));
    sheet.add("name-plate.png", capsule(150, 44, hex(0x111111), "", 10));

    // Betting slider, hints and lights.
    sheet.add("sliderThumb.png", sliderThumb(30));
    sheet.add("betting-progress.png", progressBar(400, 22));
    sheet.add("betting-track.png", progressTrack(400, 22));
    sheet.add("indicator-arrow.png", arrowDown(44, 54));
    sheet.add("light.png", lightStreak(256, 40));
    sheet.add("light-rays.png", lightRays(240));
    sheet.add("glow.png", glowDisc(96, {1, 0.92, 0.6, 0.9}));
    sheet.add("yellow-button.png", yellowStrip(150, 48));
    sheet.add("logo-rokka.png", logo());
    sheet.add("waiting-run.png", spinner(84));
    // The three rings fit inside one another when centred on the same spot: their lines cover
    // radii of 57 to 63, 48 to 53 and 39 to 43 px. Different start angles and sweeps keep the gaps
    // from lining up.
    sheet.add("circle01.png", ringPiece(132, 6, -30, 90, hex(0xFFD54F)));
    sheet.add("circle02.png", ringPiece(112, 5, 30, 70, hex(0xFFF59D)));
    sheet.add("circle03.png", ringPiece(92, 4, 80, 50, hex(0xFFB300)));

    // Chips.
    sheet.add("chip.png", chip(48, hex(0xC62828)));
    sheet.add("chip-blue.png", chip(48, hex(0x1565C0)));
    sheet.add("chip-green.png", chip(48, hex(0x2E7D32)));
    sheet.add("chip-black.png", chip(48, hex(0x263238)));
    sheet.add("chip-stack.png", chipStack(72));

    // Thrown items.
    sheet.add("tomato.png", tomato(64));
    sheet.add("egg.png", egg(60));
    sheet.add("boom.png", bomb(68));
    sheet.add("shit.png", dung(64));
    // Each splat has its own seed, the last number here, so the three outlines differ.
    sheet.add("tomato_smash.png", splat(110, hex(0xC62828, 0.95), hex(0xFF7043), 11));
    sheet.add("egg_smash.png", splat(110, hex(0xFFFDE7, 0.95), hex(0xFFB300), 12, true));
    sheet.add("shit_smash.png", splat(110, hex(0x5D4037, 0.95), hex(0x8D6E63), 13));
}

// Adds the pictures that contain text in the given language. The frame names do not depend on the
// language, so adding two languages to one sheet would give it several pictures of the same name.
void addWordedPictures(SpriteSheet& sheet, const Words& words, Language language) {
    // Fixes the language for the lookups below. The argument is a value to put into the text; the
    // round badges pass their number, the others leave it empty.
    auto text = [&](const char* key, const std::string& argument = "") {
        return words.text(key, language, argument);
    };
    for (const WordedButton& b : kWordedButtons) {
        // Same size and colour as the blank twin, so a layout can swap one for the other without
        // moving anything.
        sheet.add(b.frame, capsule(b.w, b.h, hex(b.color), text(b.key)));
    }

    sheet.add("title-ribbon.png", ribbon(380, 84, hex(0xB71C1C), text("game_name"), hex(0xFFF3C4)));

    // Result badges of a seat.
    sheet.add("Thang.png", ribbon(220, 84, hex(0xD32F2F), text("result_won"), hex(0xFFF6C9)));
    sheet.add("Thua.png", ribbon(220, 84, hex(0x546E7A), text("result_lost"), hex(0xECEFF1)));
    sheet.add("Toitrang.png",
              ribbon(240, 84, hex(0xF9A825), text("result_toi_trang"), hex(0xFFFFFF)));
    sheet.add("ico-guctung.png",
              ribbon(240, 84, hex(0x37474F), text("result_guc_tung"), hex(0xFFCDD2)));
    sheet.add("ico-denlang.png",
              ribbon(240, 84, hex(0x6A1B9A), text("result_den_lang"), hex(0xFFF3C4)));
    sheet.add("ico-chayat.png",
              ribbon(220, 76, hex(0x00897B), text("result_chay_ace"), hex(0xFFFFFF)));
    // The early-ace badge of the trick area: an ace that opens the first round.
    sheet.add("ico-camxao.png", plaque(260, 96, text("game_early_ace"), hex(0x00695C)));

    // Action badges: trung, xo and cup for each suit (bich, chuon, ro, co). They
    // are the game's names, so English keeps them, while the buttons say what they do.
    const char* suitNames[4] = {"bich", "chuon", "ro", "co"};
    // The loop number serves both as the suit to draw and as the index of its name, so suitNames
    // has to keep the order of the suit constants. Suit 0 gives "ico-trungbich.png",
    // "ico-xobich.png" and "ico-cupbich.png".
    for (int suit = 0; suit < 4; ++suit) {
        std::string tail = std::string(suitNames[suit]) + ".png";
        sheet.add("ico-trung" + tail, actionBadge(text("badge_trung"), suit, hex(0x1E6FC2)));
        sheet.add("ico-xo" + tail, actionBadge(text("badge_xo"), suit, hex(0x7B3FA0)));
        sheet.add("ico-cup" + tail, actionBadge(text("badge_cup"), suit, hex(0xC62828)));
    }

    // Round badges, shown between half and three quarters of their size.
    for (int round = 1; round <= 6; ++round) {
        // The number goes into both the frame name and the text, so round 3 is "ico-vong3.png" and
        // its caption is built with "3".
        const std::string number = std::to_string(round);
        sheet.add("ico-vong" + number + ".png",
                  plaque(340, 120, text("game_round", number), hex(0x5D1010)));
    }
    sheet.add("ico-ketthuc.png", plaque(340, 120, text("game_finished"), hex(0x102E5D)));

    // The splat of a thrown bomb.
    sheet.add("boom_smash.png", explosion(120, text("item_boom")));
}

}  // namespace art
