/*
 * Checks the shipped resources under one root folder and reports the first file that is missing or
 * damaged. A Checker runs five checks in a fixed order and stops at the first problem, and
 * checkContent passes that result out. PNG, JPEG and font files are judged on raw bytes by the
 * damage functions, which return a reason or nothing. Two checks leave data for later ones: the
 * sheets fill the frame names that the layouts are compared with, and the layouts fill the font
 * names that the font check looks up. refuseToStart turns a problem into the text the player sees.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/PropertyList.h"
#include "platform/sdl/MessageBox.h"

namespace rokka {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPictures = "Resources-main/iphonehd/";
constexpr const char* kLayouts = "Resources-gen/scenes/";
constexpr const char* kFonts = "Resources-gen/fonts/";
// The order matters to strings(): it reports a missing key against the entry at the same index,
// and it pairs the tables as 0 with 1, so there must be exactly two.
constexpr const char* kStrings[] = {"Resources-main/configs/vi.lproj/strings.plist",
                                    "Resources-main/configs/en.lproj/strings.plist"};

// An empty file gives an empty string, while nothing means that the file could not be opened.
// Binary mode keeps the bytes as they are, which the CRC and offset checks rely on.
std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes, highest first: 00 00 01 02 gives 258. The caller must make sure that at + 3 is
// inside the string. The casts to unsigned char stop a byte of 0x80 or more from being
// sign-extended over the higher bits.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
           std::uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// The CRC-32 that PNG uses, worked low bit first with one table lookup per byte. The table is
// built on the first call and shared by later ones. Both the start value and the final inversion
// belong to the definition; without either, no stored CRC would match.
std::uint32_t crc32(const char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            // Each entry is the remainder of one byte value after eight single-bit steps, so the
            // main loop can take a whole byte at a time.
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Why a PNG is not whole, or nothing: its chunks are walked without decoding.
std::optional<std::string> pngDamage(const std::string& bytes) {
    // The length of 8 is given in the comparison, so the terminating zero of the literal is left
    // out.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) {
        return "not a PNG picture";
    }
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes is the
    // least that must remain. A first chunk at 8 with 13 data bytes has its CRC at 29 and the next
    // chunk at 33.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        // The loop condition guarantees that the subtraction does not wrap. Comparing this way
        // round also avoids adding a huge length to the position.
        if (length > bytes.size() - at - 12) {
            return "cut short";
        }
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the size length + 4.
        if (crc32(bytes.data() + at + 4, length + 4) != bigEndian(bytes, at + 8 + length)) {
            return "a chunk fails its CRC";
        }
        // Only reaching IEND counts as whole, and it is tested after its own CRC. Bytes after it
        // are not looked at.
        if (bytes.compare(at + 4, 4, "IEND") == 0) {
            return std::nullopt;
        }
        at += 12 + length;
    }
    // The chunks ran out before IEND, for instance when a file was cut exactly between two chunks.
    return "cut short";
}

// Looks only at the two bytes at each end; the picture data between them is not examined. The
// minimum of four bytes keeps the two markers from overlapping. Extra bytes after the end marker
// are also reported as cut short.
std::optional<std::string> jpegDamage(const std::string& bytes) {
    if (bytes.size() < 4 || bytes.compare(0, 2, "\xFF\xD8") != 0) {
        return "not a JPEG picture";
    }
    if (bytes.compare(bytes.size() - 2, 2, "\xFF\xD9") != 0) {
        return "cut short";
    }
    return std::nullopt;
}

// A TrueType or OpenType font whose tables all lie inside the file.
std::optional<std::string> fontDamage(const std::string& bytes) {
    // The fixed header takes 12 bytes, and the reads of the version and the table count below
    // depend on it being there.
    if (bytes.size() < 12) {
        return "not a font";
    }
    const std::uint32_t version = bigEndian(bytes, 0);
    if (version != 0x00010000u && version != 0x74727565u && version != 0x4F54544Fu) {
        return "not a font";
    }
    const std::size_t tables = (std::size_t{static_cast<unsigned char>(bytes[4])} << 8) |
                               static_cast<unsigned char>(bytes[5]);
    // The directory has 16 bytes for each table after the header, so 10 tables need 172 bytes.
    // This must pass before the loop reads any record.
    if (tables == 0 || 12 + 16 * tables > bytes.size()) {
        return "cut short";
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        // Both values are widened to 64 bits, so their sum cannot wrap round and pass as a small
        // number. A table ending exactly at the end of the file is accepted.
        const std::uint64_t offset = bigEndian(bytes, record + 8);
        const std::uint64_t length = bigEndian(bytes, record + 12);
        if (offset + length > bytes.size()) {
            return "cut short";
        }
    }
    return std::nullopt;
}

// The checks share the root and collect what the later ones need.
class Checker {
public:
    // Paths are made by plain concatenation of the root and a relative name, which is why the root
    // has to bring its own trailing slash.
    explicit Checker(std::string root) : root_(std::move(root)) {}

    std::optional<ContentProblem> run() {
        // The order is part of the logic: layouts() needs the frames that sheets() collects, and
        // fonts() needs the names that layouts() collects. A new check that uses either set must
        // come after the one that fills it.
        for (auto check : {&Checker::pictures, &Checker::sheets, &Checker::layouts, &Checker::fonts,
                           &Checker::strings}) {
            if (auto problem = (this->*check)()) {
                return problem;
            }
        }
        return std::nullopt;
    }

private:
    // The reason is worded to follow the file name in a sentence, as refuseToStart() puts the two
    // side by side.
    static ContentProblem missing(const std::string& file) { return {file, "is missing"}; }
    static ContentProblem damaged(const std::string& file, const std::string& why) {
        return {file, "is damaged: " + why};
    }

    // Lists the files with exactly this extension, case included, as paths that begin with the
    // folder and are relative to the root. A folder that cannot be opened gives an empty list, not
    // an exception, so callers that need files must test for that.
    std::vector<std::string> filesIn(const std::string& folder, const std::string& extension,
                                     bool recursive = false) const {
        std::vector<std::string> names;
        std::error_code error;
        const fs::path base = root_ + folder;
        const auto add = [&](const fs::directory_entry& entry) {
            if (entry.path().extension() == extension) {
                names.push_back(folder + fs::relative(entry.path(), base, error).string());
            }
        };
        if (recursive) {
            for (const auto& entry : fs::recursive_directory_iterator(base, error)) {
                add(entry);
            }
        } else {
            for (const auto& entry : fs::directory_iterator(base, error)) {
                add(entry);
            }
        }
        // Directory order is unspecified; sorting makes the same damage name the same file on each
        // run.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::optional<ContentProblem> pictures() {
        const std::vector<std::string> pngs = filesIn(kPictures, ".png");
        // A picture folder without a single PNG is reported as the folder itself. There is no such
        // test for JPEG files, so having none is accepted.
        if (pngs.empty()) {
            return missing(kPictures);
        }
        for (const std::string& name : pngs) {
            const auto bytes = readWhole(root_ + name);
            if (!bytes) {
                return missing(name);
            }
            if (auto why = pngDamage(*bytes)) {
                return damaged(name, *why);
            }
        }
        for (const std::string& name : filesIn(kPictures, ".jpg")) {
            const auto bytes = readWhole(root_ + name);
            if (!bytes) {
                return missing(name);
            }
            if (auto why = jpegDamage(*bytes)) {
                return damaged(name, *why);
            }
        }
        return std::nullopt;
    }

    std::optional<ContentProblem> sheets() {
        const std::string first = std::string(kPictures) + "pack-0.plist";
        // The first sheet is asked for by name, because a sheet that is absent from the listing
        // would otherwise go unnoticed here.
        if (!fs::exists(root_ + first)) {
            return missing(first);
        }
        for (const std::string& name : filesIn(kPictures, ".plist")) {
            const std::string sheet = fs::path(name).filename().string();
            // True only when the name starts with the prefix, since rfind from position 0 cannot
            // match later. Such a sheet must have frames; other property lists may lack them.
            const bool numbered = sheet.rfind("pack-", 0) == 0;
            const auto read = platform::readPropertyListFile(root_ + name);
            const platform::Value* frames = read ? read->find("frames") : nullptr;
            const platform::Value* texture = read ? read->find("texture") : nullptr;
            // Sheets read on demand (the sister games' logos) have frames;
            // the stencils beside them are other data.
            if (!numbered && frames == nullptr) {
                continue;
            }
            if (frames == nullptr || !frames->isMap() || frames->asMap().empty() ||
                texture == nullptr || !texture->isString()) {
                return damaged(name, "no frames or no picture named");
            }
            // The texture name is taken relative to the picture folder. Existence is enough here,
            // as pictures() has already examined the PNG and JPEG files there.
            const std::string picture = std::string(kPictures) + texture->asString();
            if (!fs::exists(root_ + picture)) {
                return missing(picture);
            }
            // Keyed by the bare file name, such as "pack-0.plist", which is the form a layout must
            // use to name its sheet.
            std::set<std::string>& names = frames_[sheet];
            for (const auto& [frame, value] : frames->asMap()) {
                names.insert(frame);
            }
        }
        return std::nullopt;
    }

    // Every frame a layout names as {"sheet", "frame"}, and every font.
    void collectNames(const nlohmann::json& node,
                      std::vector<std::pair<std::string, std::string>>& frames) {
        if (node.is_object()) {
            const auto kind = node.find("kind");
            const auto value = node.find("value");
            if (kind != node.end() && value != node.end()) {
                // The contains() tests come first because indexing a constant JSON object with an
                // absent key is undefined. A name of another shape is passed over without a
                // report.
                if (*kind == "spriteFrame" && value->is_object() && value->contains("sheet") &&
                    value->contains("frame") && (*value)["sheet"].is_string() &&
                    (*value)["frame"].is_string()) {
                    frames.emplace_back((*value)["sheet"], (*value)["frame"]);
                } else if (*kind == "fontName" && value->is_string()) {
                    fontNames_.insert(value->get<std::string>());
                }
            }
        }
        // Goes down into each child of objects and arrays, matched ones included, so names are
        // found at any depth.
        if (node.is_structured()) {
            for (const auto& child : node) {
                collectNames(child, frames);
            }
        }
    }

    std::optional<ContentProblem> layouts() {
        const std::vector<std::string> names = filesIn(kLayouts, ".json", true);
        if (names.empty()) {
            return missing(kLayouts);
        }
        for (const std::string& name : names) {
            const auto text = readWhole(root_ + name);
            if (!text) {
                return missing(name);
            }
            nlohmann::json layout;
            try {
                layout = nlohmann::json::parse(*text);
            } catch (const nlohmann::json::exception&) {
                return damaged(name, "not a whole layout");
            }
            // Text such as a lone number or an array is valid JSON and would parse, so the top
            // level is tested as well.
            if (!layout.is_object()) {
                return damaged(name, "not a whole layout");
            }
            std::vector<std::pair<std::string, std::string>> named;
            collectNames(layout, named);
            for (const auto& [sheet, frame] : named) {
                // Tells an unknown sheet from a known sheet without the frame: the first is
                // reported as a missing file, the second as damage to the sheet, with the layout
                // named in the reason.
                const auto found = frames_.find(sheet);
                if (found == frames_.end()) {
                    return missing(std::string(kPictures) + sheet);
                }
                if (found->second.count(frame) == 0) {
                    return damaged(std::string(kPictures) + sheet,
                                   "no frame " + frame + " that " + name + " names");
                }
            }
        }
        return std::nullopt;
    }

    std::optional<ContentProblem> fonts() {
        const std::string aliases = std::string(kFonts) + "font-aliases.plist";
        const auto read = platform::readPropertyListFile(root_ + aliases);
        if (!read) {
            // Reading gives the same empty result for an absent and an unreadable file, so
            // existence decides which of the two is reported.
            return fs::exists(root_ + aliases) ? damaged(aliases, "does not parse")
                                               : missing(aliases);
        }
        // The fonts the layouts name, through the aliases, and every font
        // file shipped (the code names some by their own names).
        std::map<std::string, std::string> aliased;
        if (read->isMap()) {
            for (const auto& [name, file] : read->asMap()) {
                aliased[name] = file.asString();
            }
        }
        // A set, so a font reached through several aliases and also found in the folder is read
        // and checked once.
        std::set<std::string> files;
        for (const std::string& font : fontNames_) {
            const auto alias = aliased.find(font);
            // A name without an alias is taken as the file name itself. If no such file exists,
            // the loop below reports it as missing.
            files.insert(alias != aliased.end() ? alias->second : font);
        }
        for (const std::string& name : filesIn(kFonts, ".ttf")) {
            files.insert(fs::path(name).filename().string());
        }
        // Happens only when no layout names a font and the folder holds no .ttf file; one file is
        // then named so that the report has something to point to.
        if (files.empty()) {
            return missing(std::string(kFonts) + "DejaVuSans.ttf");
        }
        for (const std::string& file : files) {
            const std::string name = std::string(kFonts) + file;
            const auto bytes = readWhole(root_ + name);
            if (!bytes) {
                return missing(name);
            }
            if (auto why = fontDamage(*bytes)) {
                return damaged(name, *why);
            }
        }
        return std::nullopt;
    }

    std::optional<ContentProblem> strings() {
        // Filled in the order of kStrings, so an index here is also the index of the file to
        // blame.
        std::vector<std::set<std::string>> keys;
        for (const char* name : kStrings) {
            if (!fs::exists(root_ + name)) {
                return missing(name);
            }
            const auto read = platform::readPropertyListFile(root_ + name);
            if (!read || !read->isMap() || read->asMap().empty()) {
                return damaged(name, "holds no texts");
            }
            std::set<std::string>& table = keys.emplace_back();
            for (const auto& [key, text] : read->asMap()) {
                table.insert(key);
            }
        }
        for (std::size_t table = 0; table < keys.size(); ++table) {
            // With two tables, 1 - table is the other one: 0 gives 1 and 1 gives 0. Going both
            // ways finds a key that either side lacks, so a key found only in the first table is
            // reported against the second file.
            const std::set<std::string>& other = keys[1 - table];
            for (const std::string& key : other) {
                if (keys[table].count(key) == 0) {
                    return damaged(kStrings[table], "no text for " + key);
                }
            }
        }
        return std::nullopt;
    }

    std::string root_;
    // Sheet file name to the frame names on it; written by sheets() and read by layouts().
    std::map<std::string, std::set<std::string>> frames_;
    // Font names as the layouts write them, before aliases are applied in fonts().
    std::set<std::string> fontNames_;
};

}  // namespace

std::optional<ContentProblem> checkContent(const std::string& resourceRoot) {
    return Checker(resourceRoot).run();
}

// Only reports; ending the program is left to the caller. The reason exists in English alone, so
// the Vietnamese sentence says in general that the file is missing or damaged.
void refuseToStart(const ContentProblem& problem) {
    std::fprintf(stderr,
                 "rokka: cannot start: the game's file %s %s (installing the game again brings "
                 "it back)\n",
                 problem.file.c_str(), problem.problem.c_str());
    platform::showErrorMessage(
        "Rokka", "Rokka cannot start: the game's file " + problem.file + " " + problem.problem +
                     ". Installing the game again brings it back.\n\nRokka không khởi động "
                     "được: tệp " +
                     problem.file + " của trò chơi bị thiếu hoặc bị hỏng. Hãy cài lại trò chơi.");
}

}  // namespace rokka
