// The game's texts for pictures that carry words, read from the same
// tab-separated source make-strings turns into the string tables, so a
// badge says exactly what the table says.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace art {

enum class Language { Vietnamese, English };

// The folder-free code of the language ("vi", "en"), as in the string tables.
const char* languageCode(Language language);

class Words {
public:
    // Reads "key<TAB>Vietnamese<TAB>English" lines; '#' starts a comment line.
    // False (with a message) when the file is missing or a line is malformed.
    bool read(const std::string& path);
    // The text of the key with its single "%" placeholder filled by argument
    // ("%%" is a literal percent). Throws std::runtime_error for an unknown key.
    std::string text(const std::string& key, Language language,
                     const std::string& argument = "") const;

private:
    struct Entry {
        std::string vi, en;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace art
