#pragma once

#include <functional>
#include <string>

namespace rokka {

// Opens a link that came from outside the code (the promotion settings, the
// configuration server) in the browser. Only a web link is handed on
// (platform::isWebLink); anything else, the empty link included, is logged
// and opens nothing. False when nothing was opened.
bool openOutsideLink(const std::string& link);

// Where links go instead of the browser (tests); an empty opener restores
// platform::openUrl.
using LinkOpener = std::function<bool(const std::string& link)>;
void setLinkOpener(LinkOpener opener);

}  // namespace rokka
