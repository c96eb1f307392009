/*
 * Draws the avatar pictures with cairo and adds them to a sprite sheet: twenty round portraits,
 * two rings to go around them and a disc for an empty place. For a portrait, lookFor first turns
 * the index into a set of features, then portrait paints them from back to front, so the order of
 * the drawing blocks decides what covers what. The rings take their radius from the same avatar
 * size, which keeps them just outside the portrait disc.
 */
#include <cmath>
#include <string>

#include "pictures.h"

namespace art {

namespace {

// The portrait code writes its centre 60 and radius 58 as plain numbers that assume this size, so
// they have to change together with it.
constexpr int kAvatar = 120;

struct Look {
    Rgba background, skin, hair, shirt;
    int hairStyle;  // 0 short, 1 side part, 2 spiky, 3 long, 4 bun, 5 cap, 6 bob
    bool female, glasses, beard, smile;
    double faceWidth;
};

const Rgba kSkins[5] = {hex(0xF6D2B3), hex(0xEBC09A), hex(0xD9A77E), hex(0xC58C62), hex(0xF1C9A5)};
// Random picks stop at index 3; the last two colours are handed to particular indexes in lookFor.
const Rgba kHairs[6] = {hex(0x1B1512), hex(0x2E211B), hex(0x4A3326),
                        hex(0x6B4A33), hex(0x8C8C8C), hex(0x3A2A4F)};
const Rgba kBackgrounds[8] = {hex(0x4FA3D9), hex(0x6CC08B), hex(0xF2A65A), hex(0xB388EB),
                              hex(0xE57373), hex(0x4DB6AC), hex(0xF4D35E), hex(0x7986CB)};
const Rgba kShirts[8] = {hex(0x263238), hex(0xC62828), hex(0x1565C0), hex(0x2E7D32),
                         hex(0x6A1B9A), hex(0xEF6C00), hex(0x37474F), hex(0xAD1457)};

// Entries of the profile table that are named Linh get a woman's portrait.
bool isWoman(int index) {
    // Indexes count from zero while file names count from one, so 5, 11 and 17 are avatar-6,
    // avatar-12 and avatar-18.
    return index == 5 || index == 11 || index == 17;
}

Look lookFor(int index) {
    // The seed depends on the index alone, which ties a look to its index. The draws below share
    // this generator, so adding, removing or reordering one changes the features drawn after it.
    Random rnd(1000 + index * 7919);
    Look l;
    l.background = kBackgrounds[index % 8];
    l.skin = kSkins[rnd.range(0, 4)];
    l.female = isWoman(index) || index == 2 || index == 15;
    l.hair = kHairs[rnd.range(0, 3)];
    if (index == 4 || index == 9) {
        l.hair = kHairs[4];
    }
    if (index == 13) {
        l.hair = kHairs[5];
    }
    // Stepping by 3 through 8 colours reaches all of them before repeating. Index 0 gets shirt 1
    // and index 8 gets 25 % 8 = 1 again, so indexes 8 apart share both shirt and background.
    l.shirt = kShirts[(index * 3 + 1) % 8];
    // Women's styles follow from the index, for example 15 % 3 = 0 gives 4 and 5 % 3 = 2 gives 6.
    // Men's use one more random draw, which comes before the one for faceWidth.
    l.hairStyle = l.female ? (index % 3 == 0 ? 4 : index % 3 == 1 ? 3 : 6) : rnd.range(0, 2);
    // Indexes 3, 10 and 17 match the remainder, but 17 is female and keeps her hair, so 3 and 10
    // wear the cap.
    if (!l.female && index % 7 == 3) {
        l.hairStyle = 5;
    }
    l.glasses = (index % 5 == 1);
    l.beard = !l.female && (index % 6 == 4);
    l.smile = index % 4 != 3;
    l.faceWidth = rnd.uniform(0.92, 1.06);
    return l;
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit circle is stretched into an ellipse and the scale is undone before the caller
    // paints, so a later stroke keeps an even width. Both radii must be non-zero, or the matrix
    // cannot be inverted.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

Surface portrait(int index) {
    Look l = lookFor(index);
    Surface s = newSurface(kAvatar, kAvatar);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    const double cx = 60, r = 58;
    cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
    // Clipping uses up the circle path and confines the painting below to the disc, so shapes such
    // as the shoulders may run past its edge.
    cairo_clip(cr);
    const Pattern bg = radialGradient(
        cx, 45, 5, cx, cx, 80, {{0, lighter(l.background, 0.35)}, {1, darker(l.background, 0.25)}});
    cairo_set_source(cr, bg.get());
    cairo_paint(cr);
    // Portrait framing: head and shoulders fill the disc.
    cairo_translate(cr, cx, 62);
    // Scaling between the two translations keeps the point (60, 62) in place. The chin at y 86,
    // for example, lands at 62 + 24 * 1.18 = 90.32. The clip was set earlier and does not grow.
    cairo_scale(cr, 1.18, 1.18);
    cairo_translate(cr, -cx, -62);

    // fw is half the face width, about 23 to 26.5, and fy + fh is the chin at y 86. The features
    // below are placed from these values.
    const double fw = 25 * l.faceWidth, fh = 30, fy = 56;
    // Long hair falls behind the shoulders.
    if (l.hairStyle == 3 || l.hairStyle == 6) {
        cairo_new_path(cr);
        // len is the y of the hair's lower end, not its length. The box starts at fy - 26 = 30, so
        // its height is 102 - 30 = 72 or 84 - 30 = 54.
        double len = l.hairStyle == 3 ? 102 : 84;
        roundedRect(cr, cx - fw - 9, fy - 26, 2 * fw + 18, len - (fy - 26), 20);
        fill(cr, l.hair);
    }
    // Shoulders and shirt.
    cairo_new_path(cr);
    ellipse(cr, cx, 128, 48, 34);
    fill(cr, l.shirt);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 12, 95);
    cairo_line_to(cr, cx, 108);
    cairo_line_to(cr, cx + 12, 95);
    cairo_close_path(cr);
    fill(cr, l.female ? darker(l.skin, 0.05) : hex(0xFFFFFF, 0.9));
    // Neck.
    cairo_new_path(cr);
    // The neck spans y 74 to 96, over the shirt; the head, painted later, hides its upper part
    // down to the chin.
    roundedRect(cr, cx - 9, fy + 18, 18, 22, 6);
    fill(cr, darker(l.skin, 0.12));
    // Ears.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        // Centred one unit outside the face edge, so the head covers the inner part of the ear.
        ellipse(cr, cx + side * (fw + 1), fy + 2, 5, 7.5);
        fill(cr, darker(l.skin, 0.06));
    }
    // Head.
    cairo_new_path(cr);
    // Three curves run clockwise from the left temple: over the crown, down to the chin and back
    // up. The crown's control points sit at y 24, but the curve itself peaks at 48 - 0.75 * 24 =
    // 30.
    cairo_move_to(cr, cx - fw, fy - 8);
    cairo_curve_to(cr, cx - fw, fy - fh - 2, cx + fw, fy - fh - 2, cx + fw, fy - 8);
    cairo_curve_to(cr, cx + fw, fy + 16, cx + fw * 0.55, fy + fh - 2, cx, fy + fh);
    cairo_curve_to(cr, cx - fw * 0.55, fy + fh - 2, cx - fw, fy + 16, cx - fw, fy - 8);
    cairo_close_path(cr);
    const Pattern skin = radialGradient(cx - 6, fy - 8, 4, cx, fy, 36,
                                        {{0, lighter(l.skin, 0.15)}, {1, darker(l.skin, 0.1)}});
    cairo_set_source(cr, skin.get());
    cairo_fill(cr);
    // Painted before the mouth so that the mouth stays on top. The lower edge goes one unit below
    // the chin to leave no skin showing, and the upper edge dips to fy + 14, under the nose.
    if (l.beard) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - fw + 1, fy + 4);
        cairo_curve_to(cr, cx - fw + 2, fy + 24, cx - 10, fy + fh + 1, cx, fy + fh + 1);
        cairo_curve_to(cr, cx + 10, fy + fh + 1, cx + fw - 2, fy + 24, cx + fw - 1, fy + 4);
        cairo_curve_to(cr, cx + fw - 6, fy + 16, cx + 8, fy + 14, cx, fy + 14);
        cairo_curve_to(cr, cx - 8, fy + 14, cx - fw + 6, fy + 16, cx - fw + 1, fy + 4);
        cairo_close_path(cr);
        fill(cr, darker(l.hair, 0.05));
    }
    // Cheeks.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        ellipse(cr, cx + side * 14, fy + 10, 5.5, 3.5);
        fill(cr, {0.95, 0.45, 0.45, l.female ? 0.35 : 0.18});
    }
    // Eyes and brows.
    for (int side : {-1, 1}) {
        double ex = cx + side * 10, ey = fy + 1;
        cairo_new_path(cr);
        ellipse(cr, ex, ey, 4.6, 5.2);
        fill(cr, hex(0xFFFFFF));
        cairo_new_path(cr);
        // The iris shifts outwards with side, while the highlight below is offset to the right in
        // both eyes, as if lit from one direction.
        ellipse(cr, ex + side * 0.4, ey + 0.8, 3, 3.6);
        fill(cr, hex(0x2B1B12));
        cairo_new_path(cr);
        ellipse(cr, ex + 1.2, ey - 0.8, 1.1, 1.1);
        fill(cr, hex(0xFFFFFF));
        cairo_new_path(cr);
        cairo_move_to(cr, ex - 6, ey - 9 + (side < 0 ? 0.5 : 0));
        cairo_curve_to(cr, ex - 2, ey - 12, ex + 2, ey - 12, ex + 6, ey - 9);
        setColor(cr, darker(l.hair, 0.1));
        cairo_set_line_width(cr, l.female ? 1.8 : 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        if (l.female) {
            cairo_new_path(cr);
            // The two minus signs cancel, so the lash points away from the nose: for the right
            // eye, at x 70, it runs from 75.5 to 77.5.
            cairo_move_to(cr, ex - side * -5.5, ey - 3);
            cairo_line_to(cr, ex - side * -7.5, ey - 5);
            stroke(cr, hex(0x2B1B12), 1.3);
        }
    }
    if (l.glasses) {
        for (int side : {-1, 1}) {
            cairo_new_path(cr);
            roundedRect(cr, cx + side * 10 - 7.5, fy - 5.5, 15, 12, 4);
            stroke(cr, hex(0x222222), 1.8);
        }
        cairo_new_path(cr);
        // The bridge joins the rims' inner edges, 57.5 and 62.5. It sets no colour or width and
        // draws with what the context holds after the rims.
        cairo_move_to(cr, cx - 2.5, fy - 1);
        cairo_line_to(cr, cx + 2.5, fy - 1);
        cairo_stroke(cr);
    }
    // Nose and mouth.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 1.5, fy + 6);
    cairo_curve_to(cr, cx - 3, fy + 11, cx, fy + 12, cx + 2.5, fy + 11);
    stroke(cr, darker(l.skin, 0.3), 1.4);
    cairo_new_path(cr);
    if (l.smile) {
        cairo_move_to(cr, cx - 8, fy + 17);
        cairo_curve_to(cr, cx - 4, fy + 24, cx + 4, fy + 24, cx + 8, fy + 17);
        cairo_close_path(cr);
        fill(cr, hex(0x9E2B2B));
        cairo_new_path(cr);
        // The teeth are 13 wide at the top and 10 at the bottom, which keeps them inside the 16
        // wide mouth.
        cairo_move_to(cr, cx - 6.5, fy + 18);
        cairo_line_to(cr, cx + 6.5, fy + 18);
        cairo_line_to(cr, cx + 5, fy + 19.5);
        cairo_line_to(cr, cx - 5, fy + 19.5);
        cairo_close_path(cr);
        fill(cr, hex(0xFFFFFF));
    } else {
        cairo_move_to(cr, cx - 6, fy + 19);
        cairo_curve_to(cr, cx - 2, fy + 20.5, cx + 2, fy + 20.5, cx + 6, fy + 19);
        stroke(cr, hex(0x8E3B3B), 2);
    }
    // Hair on top.
    cairo_new_path(cr);
    const double top = fy - fh - 4;
    // Most branches leave an open outline that is closed and filled with the hair colour after the
    // switch. The cap fills itself in its own colours and is skipped there; a new style that
    // paints itself needs the same exception.
    switch (l.hairStyle) {
        case 0:
            cairo_move_to(cr, cx - fw - 2, fy - 4);
            cairo_curve_to(cr, cx - fw - 4, top - 6, cx + fw + 4, top - 6, cx + fw + 2, fy - 4);
            cairo_curve_to(cr, cx + fw - 4, fy - 18, cx - fw + 8, fy - 20, cx - fw - 2, fy - 4);
            break;
        case 1:
            cairo_move_to(cr, cx - fw - 2, fy - 2);
            cairo_curve_to(cr, cx - fw - 6, top - 8, cx + fw + 6, top - 6, cx + fw + 2, fy - 4);
            cairo_curve_to(cr, cx + fw - 2, fy - 16, cx, fy - 14, cx - 8, fy - 22);
            cairo_curve_to(cr, cx - 14, fy - 14, cx - fw, fy - 12, cx - fw - 2, fy - 2);
            break;
        case 2:
            cairo_move_to(cr, cx - fw - 2, fy - 4);
            // Seven points alternate between y 20 and 30, and the inner five are raised by 6. The
            // outline thus goes 20, 24, 14, 24, 14, 24, 20.
            for (int i = 0; i <= 6; ++i) {
                double x = cx - fw - 2 + i * (2 * fw + 4) / 6.0;
                double y = (i % 2 == 0) ? top - 2 : top + 8;
                if (i > 0 && i < 6) {
                    y -= 6;
                }
                cairo_line_to(cr, x, y);
            }
            cairo_line_to(cr, cx + fw + 2, fy - 4);
            cairo_curve_to(cr, cx + fw - 4, fy - 18, cx - fw + 4, fy - 18, cx - fw - 2, fy - 4);
            break;
        case 5:
            cairo_move_to(cr, cx - fw - 3, fy - 8);
            cairo_curve_to(cr, cx - fw - 3, top - 10, cx + fw + 3, top - 10, cx + fw + 3, fy - 8);
            cairo_line_to(cr, cx + fw + 16, fy - 6);
            cairo_line_to(cr, cx + fw + 12, fy - 11);
            cairo_line_to(cr, cx - fw - 3, fy - 11);
            cairo_close_path(cr);
            fill(cr, (index % 2) ? hex(0x1565C0) : hex(0xC62828));
            cairo_new_path(cr);
            cairo_move_to(cr, cx - fw - 3, fy - 9);
            cairo_line_to(cr, cx + fw + 16, fy - 6);
            stroke(cr, hex(0x000000, 0.25), 1.5);
            break;
        default:  // the women's styles share a fringe
            cairo_move_to(cr, cx - fw - 4, fy + 6);
            cairo_curve_to(cr, cx - fw - 8, top - 8, cx + fw + 8, top - 8, cx + fw + 4, fy + 6);
            cairo_curve_to(cr, cx + fw - 2, fy - 10, cx + 6, fy - 16, cx - 4, fy - 18);
            cairo_curve_to(cr, cx - 12, fy - 10, cx - fw, fy - 8, cx - fw - 4, fy + 6);
            break;
    }
    if (l.hairStyle != 5) {
        cairo_close_path(cr);
        fill(cr, l.hair);
    }
    // The bun goes on after the fringe and reaches from y 8 to 28, with its band across the lower
    // part.
    if (l.hairStyle == 4) {
        cairo_new_path(cr);
        ellipse(cr, cx + 4, top - 4, 12, 10);
        fill(cr, l.hair);
        cairo_new_path(cr);
        ellipse(cr, cx + 4, top + 4, 9, 2.5);
        fill(cr, hex(0xE53935));
    }
    // The rim is drawn without the clip and the 1.18 scale. Its radius 57.25 plus half the line
    // width, 0.75, ends exactly on the disc's edge at 58.
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cx, r - 0.75, 0, 2 * M_PI);
    stroke(cr, hex(0xFFFFFF, 0.7), 1.5);
    return s;
}

Surface ring(int size, double width, Rgba top, Rgba bottom, int glow) {
    Surface s = newSurface(size, size);
    {
        Context c = newContext(s);
        cairo_t* cr = c.get();
        // The inner edge of the ring works out at 59 for any width. With width 8 the radius is 63
        // and the ring covers 59 to 67, so size has to be at least 134, more with a glow.
        double r = kAvatar / 2.0 + width / 2 - 1;
        cairo_arc(cr, size / 2.0, size / 2.0, r, 0, 2 * M_PI);
        const Pattern p = linearGradient(0, 0, 0, size, {{0, top}, {1, bottom}});
        cairo_set_source(cr, p.get());
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    if (glow > 0) {
        // The blur works on a copy, because the ring itself has to stay sharp.
        Surface halo = newSurface(size, size);
        {
            Context c = newContext(halo);
            cairo_set_source_surface(c.get(), s.get(), 0, 0);
            cairo_paint(c.get());
        }
        blur(halo, glow);
        Context c = newContext(s);
        // Painting goes behind what is already there, so the halo does not veil the ring. It is
        // laid down twice to strengthen it: an empty pixel with halo alpha 0.5 ends at 0.5 + 0.5 *
        // 0.5 = 0.75.
        cairo_set_operator(c.get(), CAIRO_OPERATOR_DEST_OVER);
        cairo_set_source_surface(c.get(), halo.get(), 0, 0);
        cairo_paint_with_alpha(c.get(), 1.0);
        cairo_set_source_surface(c.get(), halo.get(), 0, 0);
        cairo_paint(c.get());
    }
    return s;
}

}  // namespace

void addAvatars(SpriteSheet& sheet) {
    for (int i = 0; i < 20; ++i) {
        sheet.add("avatar-" + std::to_string(i + 1) + ".png", portrait(i));
    }
    sheet.add("avatar-frame.png", ring(140, 8, hex(0xFFE69A), hex(0xB07A12), 0));
    // The ring ends at radius 65 and the picture at 82, which leaves 17 pixels for the glow to
    // fade out.
    sheet.add("avatar-border.png", ring(164, 6, hex(0xFFFDE0), hex(0xFFE24D), 6));
    // The lambda is called on the spot to make the picture. Its disc has the same centre and
    // radius as a portrait, so the two can be swapped without a shift.
    sheet.add("avatar-empty.png", [] {
        Surface s = newSurface(kAvatar, kAvatar);
        Context c = newContext(s);
        cairo_arc(c.get(), 60, 60, 58, 0, 2 * M_PI);
        setColor(c.get(), hex(0x000000, 0.35));
        cairo_fill(c.get());
        fillSuit(c.get(), Spades, 60, 60, 44, hex(0xFFFFFF, 0.25));
        return s;
    }());
}

}  // namespace art
