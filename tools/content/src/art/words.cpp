/*
 * Loads keyed Vietnamese and English texts into a map and hands them out with an argument filled
 * in. A lookup finds just what read has stored, so read comes first; a read that stops at a
 * malformed line keeps the entries before it.
 */
#include "words.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace art {

const char* languageCode(Language language) {
    return language == Language::English ? "en" : "vi";
}

bool Words::read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "make-art: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::string field;
        std::istringstream split(line);
        while (std::getline(split, field, '\t')) {
            fields.push_back(field);
        }
        // A trailing tab adds no field, so a line with an empty English text splits into two and
        // is refused.
        if (fields.size() != 3) {
            std::cerr << path << ":" << number << ": expected key, Vietnamese, English\n";
            return false;
        }
        // A repeated key ends up with the texts of its last line.
        entries_[fields[0]] = {fields[1], fields[2]};
    }
    return true;
}

std::string Words::text(const std::string& key, Language language,
                        const std::string& argument) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        throw std::runtime_error("no text for the key " + key);
    }
    const std::string& source = language == Language::English ? found->second.en : found->second.vi;
    std::string out;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '%') {
            out += source[i];
        } else if (i + 1 < source.size() && source[i + 1] == '%') {
            out += '%';
            // Steps over the second sign of the pair: with the argument 5, "%%%" becomes "%5".
            ++i;
        } else {
            out += argument;
        }
    }
    return out;
}

}  // namespace art
