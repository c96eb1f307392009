#pragma once

#include <string>

namespace platform {

// The user's language as a lower-case ISO 639 code ("vi", "en"), from the
// first set of LC_ALL, LC_MESSAGES and LANG ("vi_VN.UTF-8" gives "vi");
// "en" when none names a language (unset, "C", "POSIX").
std::string currentLanguageCode();

}  // namespace platform
