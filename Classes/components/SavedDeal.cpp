/*
 * Decides from the unfinished flag and the saved game held by Preferences whether a deal can be
 * continued, and carries a one-shot resume request in a static flag that lasts only as long as the
 * process.
 */
#include "components/SavedDeal.h"

#include "ZUDataHandler.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Preferences.h"
#include "platform/base/Log.h"

namespace rokka {

bool& SavedDeal::resumeRequested() {
    static bool requested = false;
    return requested;
}

// Reading clears the request, so a second call returns false until requestResume() runs again.
bool SavedDeal::takeResumeRequest() {
    const bool requested = resumeRequested();
    resumeRequested() = false;
    return requested;
}

const GameData* SavedDeal::resumable() {
    if (!zu::get<data::HasSavedGame>()) {
        return nullptr;
    }
    const GameData* saved = Preferences::getInstance()->getLastSavedGame();
    const GameData::State* state = saved != nullptr ? saved->getThirteenState() : nullptr;
    if (state != nullptr && !state->isTerminal()) {
        return saved;
    }
    // Only a deal that does not load clears the fine; one that is over just loses its flag, and
    // LeavePenalty stays as stored.
    if (state == nullptr) {
        platform::log::error(
            "SavedDeal: the saved deal does not load; it is dropped, and leaving it costs nothing");
        zu::set<data::LeavePenalty>(std::int64_t{0});
    }
    zu::set<data::HasSavedGame>(false);
    return nullptr;
}

void SavedDeal::forget() {
    resumeRequested() = false;
    zu::set<data::HasSavedGame>(false);
}

}  // namespace rokka
