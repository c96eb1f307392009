// Writes the two string tables (Vietnamese and English property lists) from
// one tab-separated source, so both always hold the same keys in the same order.
//   make-strings strings.tsv vi.plist en.plist
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string key;
    std::string vi;
    std::string en;
};

// Works in a single pass over the source, so the ampersand of an inserted entity is not escaped
// again. The bytes of multi-byte UTF-8 letters match none of the cases and pass through unchanged.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    return fields;
}

// Writes one table in the order of the entries; the flag picks the language, while the keys are
// the same for both. Opening the stream empties an existing file.
bool writeTable(const std::string& path, const std::vector<Entry>& entries, bool english) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const Entry& e : entries) {
        out << "  <key>" << xmlEscape(e.key) << "</key>\n  <string>"
            << xmlEscape(english ? e.en : e.vi) << "</string>\n";
    }
    out << "</dict>\n</plist>\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make-strings SOURCE.tsv VI.plist EN.plist\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "make-strings: cannot read " << argv[1] << "\n";
        return 1;
    }
    // The vector keeps the order of the source for the output; the set beside it only detects
    // repeated keys.
    std::vector<Entry> entries;
    std::set<std::string> seen;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so the number in a message matches the line in an editor.
        ++lineNumber;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> f = splitTabs(line);
        // The count is tested first because the indexing after it needs three fields. An empty
        // middle field, as between two adjacent tabs, does count as a field and has to be refused
        // by its own test.
        if (f.size() != 3 || f[0].empty() || f[1].empty() || f[2].empty()) {
            std::cerr << argv[1] << ":" << lineNumber << ": expected key, Vietnamese, English\n";
            return 1;
        }
        if (!seen.insert(f[0]).second) {
            std::cerr << argv[1] << ":" << lineNumber << ": duplicate key " << f[0] << "\n";
            return 1;
        }
        entries.push_back({f[0], f[1], f[2]});
    }
    // Writing starts after the whole source has passed, so a malformed line or a duplicate key
    // leaves existing tables untouched. If the first table fails, the second is not tried.
    if (!writeTable(argv[2], entries, false) || !writeTable(argv[3], entries, true)) {
        std::cerr << "make-strings: cannot write the tables\n";
        return 1;
    }
    return 0;
}
