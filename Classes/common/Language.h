#pragma once

#include <string_view>

namespace rokka {

// The game's languages, stored as their int value (data item 12).
enum class Language : int {
    Vietnamese = 0,  // dictionary code "vi"
    English = 1,     // dictionary code "en"
};

// What the game shows until the player chooses: Vietnamese for a Vietnamese
// locale ("vi", from vi_VN.UTF-8 and the like), English for any other.
inline Language languageOfLocale(std::string_view code) {
    return code == "vi" ? Language::Vietnamese : Language::English;
}

}  // namespace rokka
