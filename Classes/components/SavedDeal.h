#pragma once

namespace rokka {

class GameData;

// The deal in progress kept in the data file (data items 18 and 19), as the
// next start finds it after a quit or a crash. Home offers to continue it;
// continuing opens the table on it with no fine, declining charges the fine
// of leaving it as before.
class SavedDeal {
public:
    // The saved deal when one can go on: marked unfinished, read whole and
    // not over. One marked unfinished that does not read is dropped with a
    // log line and its fine with it: the player lost nothing by leaving.
    static const GameData* resumable();
    // The table about to open takes the saved deal up instead of dealing.
    static void requestResume() { resumeRequested() = true; }
    static bool takeResumeRequest();
    // The player goes on without it (declined, or left through the leave
    // question): it is offered no more, and the fine stays for home.
    static void forget();

private:
    static bool& resumeRequested();
};

}  // namespace rokka
