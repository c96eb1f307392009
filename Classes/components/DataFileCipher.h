#pragma once

#include <string>

namespace rokka {

// The data file's enciphering: byte i of the text XOR byte (i mod n) of the
// key, written as two lower-case hexadecimal digits. An empty key leaves the
// text as it is.
std::string encipherDataFile(const std::string& text, const std::string& key);

// The inverse. Content of odd length, shorter than two characters or with a
// character that is no hexadecimal digit gives the empty text (either case of
// digit is read).
std::string decipherDataFile(const std::string& content, const std::string& key);

}  // namespace rokka
