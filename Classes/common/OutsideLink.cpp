/*
 * Checks a link before handing it to one replaceable opener, which sits in a function-local static
 * so that it is built on first use and shared by both public functions.
 */
#include "common/OutsideLink.h"

#include "platform/base/Log.h"
#include "platform/system/OpenUrl.h"

namespace rokka {

namespace {

LinkOpener& opener() {
    static LinkOpener open = platform::openUrl;
    return open;
}

}  // namespace

bool openOutsideLink(const std::string& link) {
    if (!platform::isWebLink(link)) {
        platform::log::warning("the link \"%s\" is no web link; nothing is opened",
                               platform::log::printable(link).c_str());
        return false;
    }
    return opener()(link);
}

void setLinkOpener(LinkOpener open) {
    opener() = open ? std::move(open) : LinkOpener(platform::openUrl);
}

}  // namespace rokka
