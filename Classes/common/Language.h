#pragma once

namespace rokka {

// The game's languages, stored as their int value (data item 12).
enum class Language : int {
    Vietnamese = 0,  // dictionary code "vi"
    English = 1,     // dictionary code "en"
};

}  // namespace rokka
