#include "app/Session.h"

#include <cinttypes>
#include <cstdio>

namespace rokka {

Session& Session::get() {
    static Session session;
    return session;
}

void Session::dealFinished(std::int64_t chipsBefore, std::int64_t settlement,
                           std::int64_t chipsAfter) {
    ++dealsFinished;
    std::printf("rokka: deal %u over, chips %" PRId64 " settled %+" PRId64 " now %" PRId64 "\n",
                dealsFinished, chipsBefore, settlement, chipsAfter);
    std::fflush(stdout);
    if (dealLimit > 0 && dealsFinished >= dealLimit && end)
        end(0);
}

}  // namespace rokka
