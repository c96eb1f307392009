/*
 * Reads the game's resources and describes what they should hold, for tests to compare. Files are
 * loaded whole into strings, and the format checks then work on those bytes alone, looking at
 * headers, end markers or frame chains without decoding pictures or sound. Property lists are
 * parsed into a tree whose entries are fetched by key and type, with an empty optional for a
 * missing or mistyped entry. The name lists are fixed in code, partly built by loops, and don't
 * look at the disk.
 */
#include "content_files.h"

#include <fstream>
#include <sstream>

namespace content {

std::string resourcePath(const std::string& relative) {
    return std::string(ROKKA_RESOURCES_DIR) + "/" + relative;
}

const std::string& pictureFolder() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string folder = resourcePath("Resources-main/iphonehd");
    return folder;
}

const std::string& soundFolder() {
    static const std::string folder = resourcePath("Resources-main/sound");
    return folder;
}

std::optional<std::string> readFile(const std::string& path) {
    // Binary mode keeps the bytes and the size exact, which the format checks depend on.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file gives an empty string, so it can be told from one that can't be opened, which
    // gives nullopt.
    return out.str();
}

Plist readPlist(const std::string& path) {
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) {
        return nullptr;
    }
    // Starts null so that text which doesn't parse gives a null Plist, the same result as an
    // unreadable file. The lookups below accept null and find nothing.
    plist_t root = nullptr;
    plist_from_xml(bytes->data(), uint32_t(bytes->size()), &root);
    return Plist(root);
}

// Collects only the string entries of a dictionary; values of other types are left out, and null
// or a node that isn't a dictionary gives an empty map.
std::map<std::string, std::string> stringEntries(plist_t dict) {
    std::map<std::string, std::string> entries;
    if (!dict || plist_get_node_type(dict) != PLIST_DICT) {
        return entries;
    }
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dict, it, &key, &value);
        // A null key is how libplist signals the end of the dictionary.
        if (!key) {
            break;
        }
        if (plist_get_node_type(value) == PLIST_STRING) {
            char* text = nullptr;
            plist_get_string_val(value, &text);
            // The text and the key are copies that libplist allocates for the caller, hence the
            // two free calls; the value node still belongs to the dictionary and must not be
            // freed.
            entries[key] = text ? text : "";
            free(text);
        }
        free(key);
    }
    free(it);
    return entries;
}

// The type is checked before reading, so a number stored as a string gives nullopt, not 0. The
// node is borrowed from the dictionary and isn't freed.
std::optional<uint64_t> uintItem(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_UINT) {
        return std::nullopt;
    }
    uint64_t v = 0;
    plist_get_uint_val(node, &v);
    return v;
}

std::optional<std::string> stringItem(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_STRING) {
        return std::nullopt;
    }
    char* text = nullptr;
    plist_get_string_val(node, &text);
    std::string out = text ? text : "";
    free(text);
    return out;
}

// Three outcomes: true, false, or nullopt when the entry is missing or isn't a boolean, so test
// for a value before testing the value itself.
std::optional<bool> boolItem(plist_t dict, const char* key) {
    plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
    if (!node || plist_get_node_type(node) != PLIST_BOOLEAN) {
        return std::nullopt;
    }
    uint8_t v = 0;
    plist_get_bool_val(node, &v);
    return v != 0;
}

namespace {

// The caller must make sure that at + 3 is inside the string. Each byte goes through uint8_t first
// because char may be signed, and 0xFF would otherwise widen to 0xFFFFFFFF and spoil the higher
// bytes.
uint32_t bigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Length in bytes of the MPEG-1/2 layer III frame whose header starts at `at`, or 0.
size_t mp3FrameLength(const std::string& b, size_t at) {
    // Also ends the walk in mp3FrameCount at the end of the file, or when a tag claims to reach
    // past it.
    if (at + 4 > b.size()) {
        return 0;
    }
    uint32_t h = bigEndian32(b, at);
    // A header begins with eleven set bits.
    if ((h & 0xFFE00000u) != 0xFFE00000u) {
        return 0;
    }
    int version = (h >> 19) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer = (h >> 17) & 3;    // 1 layer III
    int bitrateIndex = (h >> 12) & 15, rateIndex = (h >> 10) & 3, padding = (h >> 9) & 1;
    // Rejects reserved values and other layers. Bitrate index 0 means a free bitrate, from which
    // no length can be worked out; rate index 3 must be refused before it is used on the
    // three-entry kRate.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    static const int kBitrateV1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                       112, 128, 160, 192, 224, 256, 320, 0};
    static const int kBitrateV2[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                       64, 80, 96, 112, 128, 144, 160, 0};
    static const int kRate[3] = {44100, 48000, 32000};
    // The table holds MPEG-1 rates; MPEG-2 halves them and MPEG-2.5 quarters them, so 44100
    // becomes 22050 or 11025.
    int rate = kRate[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    if (version == 3) {
        // 144000 is 1152 samples / 8 bits * 1000, as the tables are in kbit/s. The header FF FB 90
        // 00 means 128 kbit/s at 44100 Hz: 18432000 / 44100 gives 417 bytes after rounding down,
        // or 418 with the padding bit.
        return size_t(144000 * kBitrateV1[bitrateIndex] / rate + padding);
    }
    // The lower versions carry 576 samples a frame, hence half the factor.
    return size_t(72000 * kBitrateV2[bitrateIndex] / rate + padding);
}

}  // namespace

std::optional<Size> pngSize(const std::string& bytes) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), the IHDR name (4), then width and
    // height (4 each), so the reads at 16 and 20 stay in range. The signature has no terminating
    // zero, so its length is passed.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return Size{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

// Checks only the start and end markers. A file cut short fails, and so does one with extra bytes
// after the end marker.
bool looksLikeJpeg(const std::string& bytes) {
    return bytes.size() > 4 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8 &&
           uint8_t(bytes[bytes.size() - 2]) == 0xFF && uint8_t(bytes[bytes.size() - 1]) == 0xD9;
}

// Counts the unbroken chain of whole frames from the start of the sound data. It doesn't search
// for a later header, so the first bytes that aren't a frame end the count, and 0 means no frame
// stood where one was expected.
int mp3FrameCount(const std::string& bytes) {
    size_t at = 0;
    if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0) {
        // The tag size is stored seven bits to a byte and excludes the ten-byte tag header. Bytes
        // 00 00 02 01 give 2 * 128 + 1 = 257, so the frames start at 267.
        size_t tag = (size_t(bytes[6] & 0x7F) << 21) | (size_t(bytes[7] & 0x7F) << 14) |
                     (size_t(bytes[8] & 0x7F) << 7) | size_t(bytes[9] & 0x7F);
        at = 10 + tag;
    }
    int frames = 0;
    while (size_t length = mp3FrameLength(bytes, at)) {
        // A last frame that is cut off isn't counted.
        if (at + length > bytes.size()) {
            break;
        }
        ++frames;
        at += length;
    }
    return frames;
}

bool looksLikeTrueType(const std::string& bytes) {
    // The length 4 is given because the text starts with a zero byte, which would otherwise end it
    // at once. Fonts starting with another tag, such as OTTO, are refused.
    return bytes.size() > 12 && bytes.compare(0, 4, std::string("\0\1\0\0", 4)) == 0;
}

std::vector<std::string> requiredFrameNames() {
    std::vector<std::string> names;
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    for (const char* prefix : {"big-icon-", "classic-icon-", "four-colour-"}) {
        for (const char* rank : ranks) {
            // Three prefixes, 13 ranks and four digits make 156 names, from big-icon-A-1.png to
            // four-colour-K-4.png. These digits start at 1, while the card backs below start at 0.
            for (int digit = 1; digit <= 4; ++digit) {
                names.push_back(std::string(prefix) + rank + "-" + std::to_string(digit) + ".png");
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        names.push_back("card-back-" + std::to_string(i) + ".png");
    }
    names.insert(names.end(), {"card-hilight.png", "card-hilight-big.png"});
    for (const char* action : {"trung", "xo", "cup"}) {
        for (const char* suit : {"bich", "chuon", "ro", "co"}) {
            names.push_back(std::string("ico-") + action + suit + ".png");
        }
    }
    for (int round = 1; round <= 6; ++round) {
        names.push_back("ico-vong" + std::to_string(round) + ".png");
    }
    for (int i = 1; i <= 20; ++i) {
        names.push_back("avatar-" + std::to_string(i) + ".png");
    }
    // The pictures of how to play (Classes/common/HowToPlayPages.h).
    for (const char* page : {"deal", "beat", "fold", "guc-tung", "thang-tung", "den-lang", "round5",
                             "round6", "toi-trang", "chips"}) {
        names.push_back(std::string("howto-") + page + ".png");
    }
    names.insert(names.end(), {"ico-ketthuc.png",
                               "Thang.png",
                               "Thua.png",
                               "Toitrang.png",
                               "ico-guctung.png",
                               "ico-denlang.png",
                               "tomato.png",
                               "tomato_smash.png",
                               "egg.png",
                               "egg_smash.png",
                               "boom.png",
                               "boom_smash.png",
                               "shit.png",
                               "shit_smash.png",
                               "btn-sound-on.png",
                               "btn-sound-off.png",
                               "yellow-button.png",
                               "sliderThumb.png",
                               "betting-progress.png",
                               "indicator-arrow.png",
                               "light.png"});
    return names;
}

// Pairs pictures with text keys; the third field is empty except for the round pictures. This is
// not a subset of requiredFrameNames(): btn-play.png, for one, is only here.
std::vector<WordedFrame> wordedFrames() {
    std::vector<WordedFrame> frames = {
        {"btn-play.png", "game_play", ""},
        {"btn-thiep.png", "game_thiep", ""},
        {"btn-trung.png", "game_trung", ""},
        {"btn-xo.png", "game_xo", ""},
        {"btn-cup.png", "game_cup", ""},
        {"btn-continue.png", "button_continue", ""},
        {"btn-leave.png", "game_leave", ""},
        {"btn-gameover.png", "game_game_over", ""},
        {"btn-yes.png", "info_dialog_yes", ""},
        {"btn-no.png", "info_dialog_no", ""},
        {"btn-ok.png", "info_dialog_ok", ""},
        {"btn-receive.png", "daily_reward_receive", ""},
        {"btn-watch.png", "money_dialog_watch", ""},
        {"btn-start.png", "betting_dialog_play", ""},
        {"title-ribbon.png", "game_name", ""},
        {"Thang.png", "result_won", ""},
        {"Thua.png", "result_lost", ""},
        {"Toitrang.png", "result_toi_trang", ""},
        {"ico-guctung.png", "result_guc_tung", ""},
        {"ico-denlang.png", "result_den_lang", ""},
        {"ico-chayat.png", "result_chay_ace", ""},
        {"ico-camxao.png", "game_early_ace", ""},
        {"ico-ketthuc.png", "game_finished", ""},
        {"boom_smash.png", "item_boom", ""},
    };
    for (const char* suit : {"bich", "chuon", "ro", "co"}) {
        for (const char* action : {"trung", "xo", "cup"}) {
            // The key leaves out the suit, so four pictures share each one: ico-xobich.png and
            // ico-xoro.png both go with badge_xo.
            frames.push_back(
                {std::string("ico-") + action + suit + ".png", std::string("badge_") + action, ""});
        }
    }
    for (int round = 1; round <= 6; ++round) {
        const std::string number = std::to_string(round);
        // All six rounds use one key and differ only in the number, so ico-vong3.png goes with
        // game_round and "3".
        frames.push_back({"ico-vong" + number + ".png", "game_round", number});
    }
    return frames;
}

// Bare names without a folder. The music, background.mp3, is in the list too, so a caller that
// wants effects only has to skip it.
std::vector<std::string> soundFileNames() {
    return {"button_click.mp3",
            "chia_bai.mp3",
            "win.mp3",
            "thua.mp3",
            "bo_qua.mp3",
            "toi_luot.mp3",
            "chet_may_ne_con.mp3",
            "chiu_thua_di.mp3",
            "ho_bao_ha_may.mp3",
            "may_ha_buoi.mp3",
            "lau_ba_co_luon.mp3",
            "le_di.mp3",
            "ngon_do_di.mp3",
            "downcards.mp3",
            "downcardshard.mp3",
            "downcardssoft.mp3",
            "dung_lai.mp3",
            "rut_bai_0.mp3",
            "rut_bai_1.mp3",
            "background.mp3"};
}

// Counts percent signs that start a placeholder, without checking what follows them. "%d of %d"
// gives 2, and a lone percent sign at the end of the text also counts.
int placeholderCount(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            // Steps over the second sign of a doubled pair, which stands for a literal percent, so
            // it isn't taken as a new start: "%%%d" gives 1.
            ++i;
        } else {
            ++count;
        }
    }
    return count;
}

}  // namespace content
