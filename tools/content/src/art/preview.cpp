/*
 * Composes one still of the game table from finished frames and saves it as a PNG, so the pictures
 * can be judged together at phone size. A local helper puts each frame on the canvas by its
 * centre, and the main function calls it from back to front, because later calls cover earlier
 * ones. Frames come from the three sheets in memory, while the felt table is read back from disk.
 * All positions are fixed pixels on the 1136 x 640 canvas.
 */
#include <cairo.h>

#include <cmath>
#include <string>

#include "pictures.h"

namespace art {

namespace {

// Draws a frame centred at (x, y), scaled and turned.
void place(cairo_t* cr, cairo_surface_t* s, double x, double y, double scale = 1,
           double degrees = 0) {
    // SpriteSheet::find returns null for an unknown name, so a renamed frame leaves a gap here
    // instead of stopping the run.
    if (!s) {
        return;
    }
    double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // The origin moves to (x, y) first, then turns and scales, and the source is offset by half
    // its size. That way the frame turns and grows around its own centre.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, -w / 2, -h / 2);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

bool writeTablePreview(const SpriteSheet& cards, const SpriteSheet& interface,
                       const SpriteSheet& avatars, const std::string& folder,
                       const std::string& path) {
    // 1136 x 640: a 16:9 phone at 2x.
    const int w = 1136, h = 640;
    Surface s = newSurface(w, h);
    Context c = newContext(s);
    cairo_t* cr = c.get();
    // The table picture has to be in the folder already; main runs writeLargePictures earlier in
    // the same chain for this.
    cairo_surface_t* bg = cairo_image_surface_create_from_png((folder + "/game-table.png").c_str());
    // The JPEG backgrounds cannot be read back by cairo; redraw the same colours.
    const Pattern p = radialGradient(w / 2.0, h * 0.45, 40, w / 2.0, h * 0.45, w * 0.62,
                                     {{0, {0.12, 0.42, 0.25}}, {1, {0.02, 0.14, 0.06}}});
    cairo_set_source(cr, p.get());
    cairo_paint(cr);
    place(cr, bg, w / 2.0, h / 2.0 - 10, 1.1);
    cairo_surface_destroy(bg);

    // Seats: the human at the bottom, five opponents around the rail.
    const double seats[6][2] = {{568, 560}, {150, 400}, {190, 120},
                                {568, 70},  {946, 120}, {986, 400}};
    const int avatarsOf[6] = {1, 6, 3, 12, 5, 18};
    // Starts at 1 because seat 0 is the human, shown by the hand of cards and not by a portrait.
    for (int i = 1; i < 6; ++i) {
        place(cr, avatars.find("avatar-" + std::to_string(avatarsOf[i]) + ".png"), seats[i][0],
              seats[i][1], 0.8);
        place(cr, avatars.find("avatar-frame.png"), seats[i][0], seats[i][1], 0.8);
        if (i == 3) {
            place(cr, avatars.find("avatar-border.png"), seats[i][0], seats[i][1], 0.8);
        }
    }
    // The human's hand, one card selected.
    const char* hand[6] = {"big-icon-3-4.png", "big-icon-7-2.png", "big-icon-9-1.png",
                           "big-icon-J-3.png", "big-icon-Q-1.png", "big-icon-A-4.png"};
    for (int i = 0; i < 6; ++i) {
        // Six cards 62 apart run from x = 413 to 723, centred on 568. The card at index 4 sits 25
        // pixels higher as the selected one.
        double x = 568 - 2.5 * 62 + i * 62, y = i == 4 ? 530 : 555;
        place(cr, cards.find(hand[i]), x, y);
        if (i == 4) {
            place(cr, cards.find("card-hilight.png"), x, y);
        }
    }
    // Played rows in the middle of the felt, classic faces, a cupped card greyed.
    const char* played[4] = {"classic-icon-5-2.png", "classic-icon-8-2.png", "classic-icon-K-2.png",
                             "classic-icon-10-1.png"};
    for (int i = 0; i < 4; ++i) {
        // The tilt runs -6, -2, 2, 6 degrees from left to right.
        place(cr, cards.find(played[i]), 430 + i * 70, 300, 0.8, (i - 1.5) * 4);
    }
    for (int i = 1; i < 6; ++i) {
        for (int k = 0; k < 3; ++k) {
            // Backs go towards the middle of the table: right of seats 1 and 2, left of seats 4
            // and 5, below seat 3. Seat 1 at x = 150 gets them at 230, 244 and 258.
            double x = seats[i][0] + (i < 3 ? 80 : i > 3 ? -80 : 0) + k * 14;
            double y = seats[i][1] + (i == 3 ? 86 : 0);
            place(cr, cards.find("card-back-1.png"), x, y, 0.5);
        }
    }
    place(cr, interface.find("ico-trungco.png"), 946, 190, 0.8);
    place(cr, interface.find("Thang.png"), 190, 190, 0.8);
    place(cr, interface.find("ico-vong3.png"), 568, 190, 0.55);
    place(cr, interface.find("btn-play.png"), 860, 580);
    place(cr, interface.find("btn-thiep.png"), 1010, 580);
    place(cr, interface.find("btn-settings.png"), 1090, 44, 0.8);
    place(cr, interface.find("btn-back.png"), 46, 44, 0.8);
    place(cr, interface.find("money-bar.png"), 200, 600, 0.8);
    place(cr, interface.find("chip.png"), 120, 598, 0.8);
    TextStyle t;
    t.font = "DejaVu Sans Condensed Bold";
    t.px = 24;
    t.color = hex(0xFFE082);
    drawTextCentered(cr, "125.000", t, 210, 596);
    place(cr, interface.find("tomato.png"), 700, 160, 1, 30);
    return writePng(s, path);
}

}  // namespace art
