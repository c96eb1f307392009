// Checks the committed content against what the game asks for by name: the
// string tables, the sprite sheets and their frames, the large pictures, the
// sounds and the fonts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content_files.h"

namespace {

using content::Plist;

// Every key the code passes to the localisation, with the number of arguments it supplies.
struct KeyUse {
    const char* key;
    int arguments;
};

const KeyUse kCodeKeys[] = {
    {"player_name_0", 0},
    {"player_name_1", 0},
    {"player_name_2", 0},
    {"player_name_3", 0},
    {"player_name_4", 0},
    {"player_name_5", 0},
    {"info_dialog_yes", 0},
    {"info_dialog_no", 0},
    {"info_dialog_ok", 0},
    {"info_dialog_no_ads", 0},
    {"info_dialog_ads_cancelled", 0},
    {"received_money_with_amount", 1},
    {"lucky_star_hint", 0},
    {"lucky_star_success", 0},
    {"key_fine_notify", 1},
    {"key_fine_text", 1},
    {"key_feature_not_done", 0},
    {"statistics_dialog_wins", 0},
    {"statistics_dialog_losses", 0},
    {"statistics_dialog_chopped_twos", 0},
    {"statistics_dialog_instant_wins", 0},
    {"option_on", 0},
    {"option_off", 0},
    {"difficulty_1", 0},
    {"difficulty_2", 0},
    {"difficulty_3", 0},
    {"difficulty_4", 0},
    {"difficulty_5", 0},
    {"debug_bind", 0},
    {"debug_unbind", 0},
    {"debug_enable", 0},
    {"debug_disable", 0},
    {"debug_pause", 0},
    {"debug_resume", 0},
    {"debug_show", 0},
    {"debug_hide", 0},
    {"editor_hint", 0},
    {"editor_player", 1},
    {"editor_shared_card", 1},
    {"editor_played_card", 1},
    {"editor_finished_hand", 1},
    {"editor_card_count", 3},
    {"data_notice_recovered", 2},
    {"data_notice_restarted", 1},
    {"data_notice_missing", 1},
    {"data_notice_stuck", 1},
    {"data_notice_chips_kept", 2},
    {"data_notice_chips_reset", 1},
    {"data_notice_write_failed", 1},
    {"data_notice_saved_again", 1},
    {"data_notice_deal_not_saved", 0},
};

// Reads one language's table. With code "vi" the path becomes
// Resources-main/configs/vi.lproj/strings.plist. The result is a copy in a map, so it outlives the
// parsed list, which is freed on return.
std::map<std::string, std::string> stringTable(const char* code) {
    Plist table = content::readPlist(content::resourcePath(std::string("Resources-main/configs/") +
                                                           code + ".lproj/strings.plist"));
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a function that
    // returns void. The failure is recorded and the caller goes on with whatever entries come
    // back.
    EXPECT_TRUE(table) << code << " table does not parse";
    if (table) {
        EXPECT_EQ(plist_get_node_type(table.get()), PLIST_DICT);
    }
    return content::stringEntries(table.get());
}

TEST(StringTables, BothParseAndHoldTheSameKeysWithTheSamePlaceholders) {
    auto vi = stringTable("vi");
    auto en = stringTable("en");
    // Without this, two tables that both came back empty would compare as equal and the loops
    // below would check nothing.
    ASSERT_FALSE(vi.empty());
    std::set<std::string> viKeys, enKeys;
    for (const auto& [key, text] : vi) {
        viKeys.insert(key);
    }
    for (const auto& [key, text] : en) {
        enKeys.insert(key);
    }
    // Comparing whole sets reports keys lacking on either side at once. The loop below can then
    // skip a key absent from the English table, since it has already been reported here.
    EXPECT_EQ(viKeys, enKeys);
    for (const auto& [key, text] : vi) {
        EXPECT_FALSE(text.empty()) << key;
        if (en.count(key)) {
            // The count check above it matters: operator[] would add an absent key with an empty
            // text and report a misleading placeholder mismatch.
            EXPECT_EQ(content::placeholderCount(text), content::placeholderCount(en[key])) << key;
        }
    }
}

TEST(StringTables, HoldEveryKeyTheCodeUsesWithMatchingArguments) {
    for (const char* code : {"vi", "en"}) {
        auto table = stringTable(code);
        // The check runs from the list to the table, so a key found in the table but not in
        // kCodeKeys passes. A new key in the code needs a row there before it is covered.
        for (const KeyUse& use : kCodeKeys) {
            auto it = table.find(use.key);
            // Fatal, because the next line dereferences the iterator. The first missing key
            // therefore ends the test, and later keys are not reported in that run.
            ASSERT_NE(it, table.end()) << code << " lacks " << use.key;
            EXPECT_EQ(content::placeholderCount(it->second), use.arguments)
                << code << " " << use.key << ": " << it->second;
        }
    }
}

TEST(StringTables, VietnameseTextsCarryTheirDiacritics) {
    auto vi = stringTable("vi");
    // The comparison is byte by byte, so the table must use the same Unicode form as these
    // literals. An accented letter stored as base letter plus combining mark would look the same
    // and still differ.
    EXPECT_EQ(vi["info_dialog_yes"], "Có");
    EXPECT_EQ(vi["option_off"], "Tắt");
    EXPECT_EQ(vi["statistics_dialog_instant_wins"].find("tới trắng") != std::string::npos, true);
}

TEST(StringTables, AFilledInAmountKeepsItsUnitOnItsLine) {
    // These texts wrap in their dialogs; a plain space would let "50K" end
    // one line and "chip" begin the next.
    const char* keys[] = {
        "received_money_with_amount", "key_fine_notify",        "key_fine_text",
        "house_ad_countdown",         "data_notice_chips_kept", "data_notice_chips_reset"};
    for (const char* code : {"vi", "en"}) {
        auto table = stringTable(code);
        for (const char* key : keys) {
            // A key missing from the table yields an empty text here. That passes the first check
            // below but fails the second, so absence is still reported.
            const std::string& text = table[key];
            EXPECT_EQ(text.find("% "), std::string::npos) << code << " " << key << ": " << text;
            // Needs at least one placeholder followed directly by a no-break space, which is the
            // bytes C2 A0 in UTF-8. "+% chip" with an ordinary space fails both checks; with a
            // no-break space it passes both.
            EXPECT_NE(text.find("%\u00a0"), std::string::npos)
                << code << " " << key << ": " << text;
        }
    }
}

struct Frame {
    int sheet;
    // x, y, w and h describe the trimmed picture: its place in the texture and its upright size.
    // trimX and trimY are its offset inside the untrimmed box of sourceW by sourceH, the size that
    // counts when pictures are compared.
    uint64_t x, y, w, h, trimX, trimY, sourceW, sourceH;
    // When set, the picture lies on its side, so the texture area it covers is h wide and w high.
    bool rotated;
};

// Reads one sheet's frames into `frames`, checking each lies inside its texture.
void loadSheet(const std::string& base, int n, std::map<std::string, Frame>& frames) {
    // The fatal checks in this function return only from loadSheet. The calling test carries on
    // with the frames gathered so far, so one broken sheet may also show up as missing frames
    // later.
    Plist sheet = content::readPlist(base + ".plist");
    ASSERT_TRUE(sheet) << base << ".plist does not parse";
    // An absent entry gives an empty optional, which never equals a number, so this and the width
    // and height checks below also fail when the entry is missing.
    EXPECT_EQ(content::uintItem(sheet.get(), "format"), 1u);
    auto texture = content::stringItem(sheet.get(), "texture");
    ASSERT_TRUE(texture);
    auto bytes = content::readFile(content::pictureFolder() + "/" + *texture);
    ASSERT_TRUE(bytes) << *texture << " missing";
    // The size in the PNG's own header is the reference: the sheet's stated width and height, and
    // the bounds of each frame, are measured against it.
    auto size = content::pngSize(*bytes);
    ASSERT_TRUE(size) << *texture << " is not a PNG";
    EXPECT_EQ(content::uintItem(sheet.get(), "width"), size->w);
    EXPECT_EQ(content::uintItem(sheet.get(), "height"), size->h);
    plist_t dict = plist_dict_get_item(sheet.get(), "frames");
    ASSERT_TRUE(dict && plist_get_node_type(dict) == PLIST_DICT);
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dict, &it);
    for (;;) {
        char* key = nullptr;
        plist_t f = nullptr;
        // The key is a fresh allocation on each call and has to be freed here, while the value
        // still belongs to the dictionary. A null key marks the end.
        plist_dict_next_item(dict, it, &key, &f);
        if (!key) {
            break;
        }
        std::string name = key;
        free(key);
        // Records a missing or unreadable number and returns 0, so one bad entry does not hide
        // problems in the rest of the sheet. A missing w or h then also fails the area check
        // below.
        auto get = [&](const char* k) {
            auto v = content::uintItem(f, k);
            EXPECT_TRUE(v) << name << " lacks " << k;
            return v.value_or(0);
        };
        // The values are positional and must follow the field order of Frame. Swapping two of the
        // numbers would still compile.
        Frame fr{n,
                 get("x"),
                 get("y"),
                 get("w"),
                 get("h"),
                 get("trimX"),
                 get("trimY"),
                 get("sourceW"),
                 get("sourceH"),
                 content::boolItem(f, "rotated").value_or(true)};
        // Swaps the sides for a rotated frame. One of 120 x 168 placed at x = 10 covers 168 pixels
        // across, so it needs a texture at least 178 wide; upright it would need only 130.
        uint64_t coverW = fr.rotated ? fr.h : fr.w, coverH = fr.rotated ? fr.w : fr.h;
        EXPECT_LE(fr.x + coverW, size->w) << name << " leaves its texture";
        EXPECT_LE(fr.y + coverH, size->h) << name << " leaves its texture";
        // The product is zero when either side is zero, so one check covers both.
        EXPECT_GT(fr.w * fr.h, 0u) << name;
        EXPECT_LE(fr.trimX + fr.w, fr.sourceW) << name << " trim outside its source";
        EXPECT_LE(fr.trimY + fr.h, fr.sourceH) << name << " trim outside its source";
        // Names must be unique across all sheets loaded into the same map. On a duplicate the
        // emplace below keeps the earlier frame.
        EXPECT_FALSE(frames.count(name)) << name << " is in two sheets";
        frames.emplace(name, fr);
    }
    // libplist allocates the iterator and leaves it to the caller. The checks inside the loop are
    // non-fatal, so this line is always reached once the loop has started.
    free(it);
}

// Loads pack-0, pack-1, ... as the game does: numbered without gaps, stopping
// at the first missing number.
void loadSheets(std::map<std::string, Frame>& frames, int& sheetCount) {
    sheetCount = 0;
    for (int n = 0;; ++n) {
        std::string base = content::pictureFolder() + "/pack-" + std::to_string(n);
        // Tests for presence by reading, not by parsing. A sheet that exists but is malformed is
        // still counted and fails in loadSheet, instead of quietly ending the sequence.
        if (!content::readFile(base + ".plist")) {
            break;
        }
        ++sheetCount;
        loadSheet(base, n, frames);
    }
}

TEST(SpriteSheets, HoldEveryFrameTheGameNamesInsideItsTexture) {
    int sheets = 0;
    std::map<std::string, Frame> frames;
    loadSheets(frames, sheets);
    ASSERT_GE(sheets, 1);
    // The game stops at the first missing number; a sheet after a gap would never load.
    for (int n = sheets + 1; n < sheets + 4; ++n) {
        EXPECT_FALSE(
            content::readFile(content::pictureFolder() + "/pack-" + std::to_string(n) + ".plist"))
            << "pack-" << n << " follows a gap";
    }
    for (const std::string& name : content::requiredFrameNames()) {
        EXPECT_TRUE(frames.count(name)) << name << " is in no sheet";
    }
}

TEST(SpriteSheets, CardFacesAndBacksShareOneSize) {
    int sheets = 0;
    std::map<std::string, Frame> frames;
    loadSheets(frames, sheets);
    // at() throws if the reference card is absent, which fails the test at once rather than
    // comparing against a made-up size.
    const Frame& back = frames.at("card-back-1.png");
    for (const auto& [name, f] : frames) {
        // rfind with position 0 matches only at the start of the name, so it is a prefix test. The
        // comparison uses the source size because w and h vary with how much each picture was
        // trimmed.
        if (name.rfind("big-icon-", 0) == 0 || name.rfind("classic-icon-", 0) == 0 ||
            name.rfind("four-colour-", 0) == 0 || name.rfind("card-back-", 0) == 0) {
            EXPECT_EQ(f.sourceW, back.sourceW) << name;
            EXPECT_EQ(f.sourceH, back.sourceH) << name;
        }
    }
}

TEST(WordedPictures, ExistInBothLanguagesAtOneSizeAndButtonsAlsoBlank) {
    int sheets = 0;
    std::map<std::string, Frame> numbered, english;
    loadSheets(numbered, sheets);
    // The English sheet goes into its own map: it repeats names of the numbered sheets, which in a
    // shared map would be reported as duplicates. The numbered loop never reaches it, as its name
    // is not a plain number.
    loadSheet(content::pictureFolder() + "/pack-1-en", 1, english);
    std::set<std::string> worded, englishNames;
    for (const content::WordedFrame& w : content::wordedFrames()) {
        worded.insert(w.frame);
    }
    for (const auto& [name, frame] : english) {
        englishNames.insert(name);
    }
    // The English sheet holds exactly the pictures with words, nothing more.
    EXPECT_EQ(englishNames, worded);
    for (const std::string& name : worded) {
        auto vi = numbered.find(name);
        ASSERT_NE(vi, numbered.end()) << name << " has no Vietnamese picture";
        auto en = english.find(name);
        // A missing English picture has already failed the set comparison above, so it is only
        // skipped here to avoid using the end iterator.
        if (en == english.end()) {
            continue;
        }
        EXPECT_EQ(en->second.sourceW, vi->second.sourceW) << name;
        EXPECT_EQ(en->second.sourceH, vi->second.sourceH) << name;
        if (name.rfind("btn-", 0) == 0) {
            // Dropping the last four characters removes ".png", so "btn-x.png" leads to
            // "btn-x-blank.png". The blank is looked up in the numbered sheets, as it carries no
            // words and so has no English version.
            auto blank = numbered.find(name.substr(0, name.size() - 4) + "-blank.png");
            ASSERT_NE(blank, numbered.end()) << name << " has no blank twin";
            EXPECT_EQ(blank->second.sourceW, vi->second.sourceW) << name;
            EXPECT_EQ(blank->second.sourceH, vi->second.sourceH) << name;
        }
    }
}

// Letters outside ASCII: every Vietnamese diacritic (and đ) is one.
bool hasNonAsciiLetters(const std::string& text) {
    // The unsigned type matters: where plain char is signed, bytes from 0x80 up are negative and
    // the test would never be true. Any non-ASCII byte counts, so a no-break space or a curly
    // quote is caught as well as a letter.
    for (unsigned char c : text) {
        if (c >= 0x80) {
            return true;
        }
    }
    return false;
}

TEST(WordedPictures, TakeTheirWordsFromBothTablesAndEnglishWithoutDiacritics) {
    auto vi = stringTable("vi");
    auto en = stringTable("en");
    for (const content::WordedFrame& w : content::wordedFrames()) {
        ASSERT_TRUE(vi.count(w.key) && en.count(w.key)) << w.frame << ": no key " << w.key;
        // A worded picture has at most one placeholder: an argument means exactly one in both
        // languages, and an empty argument means none.
        const int arguments = w.argument.empty() ? 0 : 1;
        EXPECT_EQ(content::placeholderCount(vi[w.key]), arguments) << w.frame;
        EXPECT_EQ(content::placeholderCount(en[w.key]), arguments) << w.frame;
        EXPECT_FALSE(hasNonAsciiLetters(en[w.key])) << w.frame << ": " << en[w.key];
    }
    // A positive control: if the helper stopped recognising diacritics, the English checks above
    // would pass for any text.
    EXPECT_TRUE(hasNonAsciiLetters(vi["result_won"])) << "the check must see diacritics";
}

TEST(Pictures, LogoStencilHas508StrokesInsideTheLogo) {
    Plist stencil = content::readPlist(content::pictureFolder() + "/logo-stencil.plist");
    ASSERT_TRUE(stencil);
    EXPECT_EQ(content::stringItem(stencil.get(), "picture"), "logo-rokka.png");
    plist_t strokes = plist_dict_get_item(stencil.get(), "strokes");
    ASSERT_TRUE(strokes && plist_get_node_type(strokes) == PLIST_ARRAY);
    // Fatal, so that the fixed loop bound below never indexes past the end of the array.
    ASSERT_EQ(plist_array_get_size(strokes), 508u);
    for (uint32_t i = 0; i < 508; ++i) {
        plist_t stroke = plist_array_get_item(strokes, i);
        ASSERT_EQ(plist_array_get_size(stroke), 3u) << "stroke " << i;
        uint64_t v[3];
        for (uint32_t k = 0; k < 3; ++k) {
            plist_get_uint_val(plist_array_get_item(stroke, k), &v[k]);
        }
        // The first two values must rise strictly and stay within 1000: 200, 450, 600 passes,
        // while 450, 450, 600 fails because the first two are equal.
        EXPECT_LT(v[0], v[1]) << "stroke " << i;
        EXPECT_LE(v[1], 1000u) << "stroke " << i;
        EXPECT_LE(v[2], 1000u) << "stroke " << i;
    }
}

TEST(Pictures, BackgroundsAreJpegFilesNumberedFromZero) {
    for (int n = 0; n < 3; ++n) {
        std::string name = "background-" + std::to_string(n) + ".jpg";
        auto bytes = content::readFile(content::pictureFolder() + "/" + name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_TRUE(content::looksLikeJpeg(*bytes)) << name;
    }
}

TEST(Sounds, EveryNamedFileIsAnMp3StreamFromStartToEnd) {
    for (const std::string& name : content::soundFileNames()) {
        auto bytes = content::readFile(content::soundFolder() + "/" + name);
        ASSERT_TRUE(bytes) << name << " missing";
        // At 44.1 kHz a frame is 26 ms; even the click lasts a few frames.
        EXPECT_GE(content::mp3FrameCount(*bytes), 3) << name;
    }
    auto music = content::readFile(content::soundFolder() + "/background.mp3");
    // A frame holds 1152 samples, 26.1 ms at 44.1 kHz, so the bound of 2000 means roughly 52 s of
    // unbroken frames.
    ASSERT_TRUE(music);
    // About a minute: 60 s is some 2300 frames.
    EXPECT_GT(content::mp3FrameCount(*music), 2000);
}

TEST(Fonts, AliasesResolveToShippedFonts) {
    const std::string folder = content::resourcePath("Resources-gen/fonts/");
    Plist aliases = content::readPlist(folder + "font-aliases.plist");
    ASSERT_TRUE(aliases);
    auto entries = content::stringEntries(aliases.get());
    ASSERT_TRUE(entries.count("MyriadPro-BoldCond.ttf"));
    // Each alias must lead to a file in the same folder that looks like a font, so an entry cannot
    // point at something that was not committed.
    for (const auto& [alias, file] : entries) {
        auto bytes = content::readFile(folder + file);
        ASSERT_TRUE(bytes) << alias << " -> " << file << " missing";
        EXPECT_TRUE(content::looksLikeTrueType(*bytes)) << file;
    }
    // These two are checked by file name, whether or not an alias points to them.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSansCondensed-Bold.ttf"}) {
        auto bytes = content::readFile(folder + file);
        ASSERT_TRUE(bytes) << file;
        EXPECT_TRUE(content::looksLikeTrueType(*bytes)) << file;
    }
    EXPECT_TRUE(content::readFile(folder + "LICENSE-DejaVu.txt"));
}

// Checks the readers themselves, mostly with input they must reject; a reader that accepted
// anything would make the content tests above meaningless.
TEST(ContentReaders, RecogniseWhatTheyCheck) {
    EXPECT_EQ(content::placeholderCount("100%% of %"), 1);
    EXPECT_EQ(content::placeholderCount("% and %"), 2);
    EXPECT_EQ(content::placeholderCount("none"), 0);
    EXPECT_FALSE(content::pngSize("not a png at all, really not"));
    // The first two bytes of a JPEG alone must not be enough.
    EXPECT_FALSE(content::looksLikeJpeg("\xFF\xD8 truncated"));
    EXPECT_EQ(content::mp3FrameCount("ID3 but nothing else"), 0);
    // One MPEG-1 layer III frame, 128 kbit/s at 44.1 kHz: 417 bytes.
    std::string frame(417, '\0');
    // The frame length comes from 144 * 128000 / 44100 = 417.96, cut to 417 without padding. The
    // rest of the frame can stay zero, as only headers and lengths are counted.
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    // The second header is found only if the reader steps exactly 417 bytes, so this checks the
    // length calculation.
    EXPECT_EQ(content::mp3FrameCount(frame + frame), 2);
    // A valid header whose frame is cut off at 200 of 417 bytes does not count.
    EXPECT_EQ(content::mp3FrameCount(frame.substr(0, 200)), 0);
}

}  // namespace
