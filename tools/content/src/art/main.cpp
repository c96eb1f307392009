// Draws every picture of the game into the resolution folder and writes one
// contact sheet per sprite sheet. Pictures with words are drawn once per
// language from the string source: the Vietnamese ones into pack-1, the
// English ones under the same names into pack-1-en. With a fourth folder, the
// desktop icons too.
//   make-art STRINGS_TSV OUTPUT_FOLDER CONTACT_FOLDER [ICON_FOLDER]
#include <iostream>
#include <stdexcept>
#include <string>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: make-art STRINGS_TSV OUTPUT_FOLDER CONTACT_FOLDER [ICON_FOLDER]\n";
        return 2;
    }
    const std::string out = argv[2], contacts = argv[3];
    art::Words words;
    if (!words.read(argv[1])) {
        return 1;
    }
    art::SpriteSheet cards, interface, interfaceEnglish, avatars, howTo, sisterGames;
    try {
        art::addCards(cards);
        art::addInterface(interface);
        art::addWordedPictures(interface, words, art::Language::Vietnamese);
        art::addWordedPictures(interfaceEnglish, words, art::Language::English);
        art::addAvatars(avatars);
        art::addHowToPictures(howTo, cards, interface, avatars);
        art::addSisterGameLogos(sisterGames);
    } catch (const std::runtime_error& e) {
        std::cerr << "make-art: " << e.what() << "\n";
        return 1;
    }
    bool ok =
        cards.write(out, "pack-0", contacts + "/pack-0.png") &&
        interface.write(out, "pack-1", contacts + "/pack-1.png") &&
        interfaceEnglish.write(out, "pack-1-en", contacts + "/pack-1-en.png") &&
        avatars.write(out, "pack-2", contacts + "/pack-2.png") &&
        howTo.write(out, "pack-3", contacts + "/pack-3.png") &&
        sisterGames.write(out, "sister-games", contacts + "/sister-games.png") &&
        art::writeLargePictures(out) &&
        art::writeTablePreview(cards, interface, avatars, out, contacts + "/table-preview.png");
    ok = ok &&
         art::writeLogoStencil(interface.find("logo-rokka.png"), "logo-rokka.png",
                               out + "/logo-stencil.plist", 508) &&
         art::writeLogoStencil(sisterGames.find("logo-tienlen.png"), "logo-tienlen.png",
                               out + "/sister-games-stencil.plist", 160);
    if (argc == 5) {
        ok = ok && art::writeDesktopIcons(argv[4]);
    }
    return ok ? 0 : 1;
}
