#pragma once

#include <string>

namespace zu {

// MD5 of the text's bytes as 32 lower-case hexadecimal digits.
std::string generateMd5(const std::string& text);

// SHA-1 of the text's bytes as 40 lower-case hexadecimal digits.
std::string generateSha1(const std::string& text);

}  // namespace zu
