/*
 * Holds one run's table settings and reports settled deals on standard output, in step with the
 * saving of the data file. dealFinished queues a line with its write number, printWrittenLines
 * prints what has been written and may end the run, and a scheduled callback repeats this while
 * lines wait.
 */
#include "app/Session.h"

#include <cinttypes>
#include <cstdio>

#include "app/DataNotices.h"
#include "components/Preferences.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"

namespace rokka {

namespace {

constexpr const char* kLinesKey = "session_lines";

}  // namespace

Session& Session::get() {
    static Session session;
    return session;
}

void Session::dealFinished(std::int64_t chipsBefore, std::int64_t settlement,
                           std::int64_t chipsAfter) {
    ++dealsFinished;
    char text[160];
    // A third deal that costs 200 of 5000 chips gives "rokka: deal 3 over, chips 5000 settled -200
    // now 4800"; %+ puts a sign on gains too.
    std::snprintf(text, sizeof text,
                  "rokka: deal %u over, chips %" PRId64 " settled %+" PRId64 " now %" PRId64,
                  dealsFinished, chipsBefore, settlement, chipsAfter);
    lines_.push_back({text, Preferences::getInstance()->getWriteCount()});
    if (printWrittenLines()) {
        return;
    }
    // The writer catches up within a few frames; the lines wait for it.
    auto& scheduler = platform::Director::getInstance()->getScheduler();
    scheduler.schedule(
        [this](float) {
            if (printWrittenLines()) {
                platform::Director::getInstance()->getScheduler().unschedule(kLinesKey, this);
            }
        },
        this, 0, false, kLinesKey);
}

bool Session::printWrittenLines() {
    printLastLines();
    if (!lines_.empty()) {
        return false;
    }
    // Reached only with the queue empty, so the run does not end here before the last deal's line
    // is out.
    if (dealLimit > 0 && dealsFinished >= dealLimit && end) {
        end(0);
    }
    return true;
}

void Session::printLastLines() {
    const Preferences* preferences = Preferences::getInstance();
    // Stops at the first line whose write is still pending, which keeps the lines in deal order.
    while (!lines_.empty() && preferences->hasWritten(lines_.front().write)) {
        std::fputs(lines_.front().text.c_str(), stdout);
        // A failed write ended the wait too: the chips are only in memory.
        const bool saved = preferences->hasSaved(lines_.front().write);
        std::fputs(saved ? "\n" : " (not saved)\n", stdout);
        if (!saved) {
            DataNotices::get().dealNotSaved();
        }
        lines_.pop_front();
    }
    std::fflush(stdout);
}

}  // namespace rokka
