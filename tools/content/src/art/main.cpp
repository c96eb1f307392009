// Draws every picture of the game into the resolution folder and writes one
// contact sheet per sprite sheet.
//   make-art OUTPUT_FOLDER CONTACT_FOLDER
#include <iostream>
#include <string>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-art OUTPUT_FOLDER CONTACT_FOLDER\n";
        return 2;
    }
    const std::string out = argv[1], contacts = argv[2];
    art::SpriteSheet cards, interface, avatars;
    art::addCards(cards);
    art::addInterface(interface);
    art::addAvatars(avatars);
    bool ok =
        cards.write(out, 0, contacts + "/pack-0.png") &&
        interface.write(out, 1, contacts + "/pack-1.png") &&
        avatars.write(out, 2, contacts + "/pack-2.png") && art::writeLargePictures(out) &&
        art::writeTablePreview(cards, interface, avatars, out, contacts + "/table-preview.png");
    ok = ok &&
         art::writeLogoStencil(interface.find("logo-rokka.png"), out + "/logo-stencil.plist", 508);
    return ok ? 0 : 1;
}
