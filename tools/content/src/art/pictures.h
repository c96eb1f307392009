// The picture generators, one function per family, each adding its frames to
// a sprite sheet (or writing separate files for large pictures).
#pragma once

#include <string>

#include "draw.h"
#include "sheet.h"
#include "words.h"

namespace art {

constexpr int kCardW = 120;
constexpr int kCardH = 168;

// The game's logo look, which the sister games' logos share: a plain card of
// one big suit (its w x h face at (x, y), the suit `size` tall centred at
// (suitX, suitY)) and the logo's gold letters, `px` tall.
void drawSuitCard(cairo_t* cr, double x, double y, double w, double h, int suit, double suitX,
                  double suitY, double size);
TextStyle logoLettering(double px, double outline, double shadowDy);

// Card faces of both styles, backs and the selection glows.
void addCards(SpriteSheet& sheet);
// Buttons (the worded ones blank), panels, icons, thrown items, logo, spinner.
void addInterface(SpriteSheet& sheet);
// Every picture that carries words, in one language: the worded buttons, the
// title ribbon, result, action and round badges, the early-ace badge and the
// bomb's splat. The same frame names in every language.
void addWordedPictures(SpriteSheet& sheet, const Words& words, Language language);
// The twenty seat portraits and the avatar frames.
void addAvatars(SpriteSheet& sheet);
// The pictures of how to play (howto-*.png), composed from the frames of the
// card, interface and avatar sheets; no words, so one sheet for every language.
void addHowToPictures(SpriteSheet& sheet, const SpriteSheet& cards, const SpriteSheet& interface,
                      const SpriteSheet& avatars);
// The logos of the sample sister games ("logo-<game>.png", 200 x 200), one
// silhouette for all, so one stencil clips their light.
void addSisterGameLogos(SpriteSheet& sheet);
// Backgrounds ("background-N.jpg") and the felt table, written into folder.
bool writeLargePictures(const std::string& folder);
// The desktop icon in the hicolor sizes, "<pixels>.png", written into folder.
bool writeDesktopIcons(const std::string& folder);
// The logo's shape as `count` horizontal strokes, each [start x, end x, y] in
// thousandths of the picture's width and height (y from the top), for the
// stencil that clips the light sweeping over the logo.
bool writeLogoStencil(cairo_surface_t* logo, const std::string& picture, const std::string& path,
                      int count);
// A mock-up of the game table made from the pictures, for review only.
bool writeTablePreview(const SpriteSheet& cards, const SpriteSheet& interface,
                       const SpriteSheet& avatars, const std::string& folder,
                       const std::string& path);

}  // namespace art
