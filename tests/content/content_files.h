// Small readers for the committed content: property lists, PNG and JPEG
// headers, MP3 frame headers. Used by the content tests only.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace content {

// The resource root, and the folders the game's search paths name.
std::string resourcePath(const std::string& relative);
const std::string& pictureFolder();  // Resources-main/iphonehd
const std::string& soundFolder();    // Resources-main/sound

std::optional<std::string> readFile(const std::string& path);

struct PlistDeleter {
    void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

// Parses an XML property list; null when the file is missing or malformed.
Plist readPlist(const std::string& path);
// The string values of a dictionary's entries; non-string values are skipped.
std::map<std::string, std::string> stringEntries(plist_t dict);
std::optional<uint64_t> uintItem(plist_t dict, const char* key);
std::optional<std::string> stringItem(plist_t dict, const char* key);
std::optional<bool> boolItem(plist_t dict, const char* key);

struct Size {
    uint32_t w = 0, h = 0;
};
// Size from the PNG header; nullopt when the bytes are not a PNG.
std::optional<Size> pngSize(const std::string& bytes);
bool looksLikeJpeg(const std::string& bytes);
// Counts consecutive valid MPEG audio frames from the first one (after an
// optional ID3v2 tag); 0 when the bytes do not start with one.
int mp3FrameCount(const std::string& bytes);
bool looksLikeTrueType(const std::string& bytes);

// Every frame name the game asks the sprite-frame cache for.
std::vector<std::string> requiredFrameNames();
// A picture that carries words: its frame name, the string-table key of the
// words and the argument of the key's placeholder (empty when it has none).
struct WordedFrame {
    std::string frame, key, argument;
};
// Every picture with words; each has a Vietnamese frame in the numbered sheets
// and an English one of the same name and size in "pack-1-en.plist".
std::vector<WordedFrame> wordedFrames();

// Every sound file the audio service names, effects and music.
std::vector<std::string> soundFileNames();

// Number of single "%" placeholders ("%%" is a literal percent).
int placeholderCount(const std::string& text);

}  // namespace content
