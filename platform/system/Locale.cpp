#include "platform/system/Locale.h"

#include <cctype>
#include <cstdlib>

namespace platform {

std::string currentLanguageCode() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        std::string code;
        for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)); ++c) {
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        }
        // The first variable set decides, as for every other program; "C"
        // and "POSIX" are no language codes.
        if (code.size() < 2 || code.size() > 3) {
            return "en";
        }
        return code;
    }
    return "en";
}

}  // namespace platform
