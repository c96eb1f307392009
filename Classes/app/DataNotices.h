#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace rokka {

// What the player is told about the data file, besides the log: a notice in
// the look of the other notices ("common/TextDialog"), in the player's
// language, once for each cause as it arises: the file found damaged and
// kept aside, a backup or a copy read instead, seat 0's chips failing their
// check, writes failing (a full disk, a read-only folder), a deal's result
// not saved, and saving again after failed writes. A notice waits for home
// or for the table between deals, so that no deal is interrupted; with a
// computer at seat 0 nobody is there to close one, and it is only logged.
class DataNotices {
public:
    static DataNotices& get();

    // Watches from now on, on the Director's scheduler (every frame).
    void watch(bool logOnly);
    // The last settled deal's write failed (the session's line says so).
    void dealNotSaved();

private:
    struct Notice {
        std::string key;
        std::vector<std::string> arguments;
    };

    void update();
    void noticeReading();
    void noticeWrites();
    void tell(const std::string& key, std::vector<std::string> arguments = {});
    bool canShowNow() const;
    void showNext();

    bool logOnly_ = false;
    bool readingNoticed_ = false;
    bool failing_ = false;         // the last write that ended failed
    bool failureNoticed_ = false;  // the player heard that nothing is saved
    bool dealNoticed_ = false;     // a deal not saved, told since the last save
    std::uint64_t checkedWrite_ = 0;
    std::deque<Notice> waiting_;
    // The notice on screen and its scene, only ever compared: cleared when it
    // closes, and a scene change takes it away too.
    const void* shown_ = nullptr;
    const void* shownOn_ = nullptr;
};

}  // namespace rokka
