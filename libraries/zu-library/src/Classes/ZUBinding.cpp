/*
 * Reports a layout member that failed to bind, naming the source by a path cut to start at its
 * root folder and stripped of its extension.
 */
#include "ZUBinding.h"

#include "ZUAssert.h"
#include "platform/base/Log.h"

namespace zu::detail {

std::string bindingSource(const char* file) {
    std::string path = file;
    // Order matters: a library path holds both folders, and "/x/libraries/a/Classes/B.cpp" must
    // give "libraries/a/Classes/B".
    for (const char* root : {"/libraries/", "/Classes/"}) {
        const auto at = path.rfind(root);
        if (at != std::string::npos) {
            path.erase(0, at + 1);
            break;
        }
    }
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name and stays.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        path.erase(dot);
    }
    return path;
}

void reportBadMember(std::string_view name, const char* file, const char* function, int line) {
    platform::log::error("member \"%.*s\" is missing or of another type",
                         static_cast<int>(name.size()), name.data());
    logAssertion(bindingSource(file).c_str(), function, line);
}

}  // namespace zu::detail
