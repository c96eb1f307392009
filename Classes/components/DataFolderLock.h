#pragma once

#include <string>

namespace rokka {

// One game at a time per data folder. Two games on one folder would each keep
// their own document in memory and write it whole over the other's, so the
// last to save would wipe out the chips, statistics and saved game of the
// other. The lock is an advisory lock on the folder itself, held for as long
// as the object lives: no file in it can be removed to let a second game in,
// and the system drops the lock when the process ends, however it ends, so a
// killed game never locks the player out.
class DataFolderLock {
public:
    enum class Outcome {
        Held,           // this process holds the folder
        HeldByAnother,  // another process holds it: stay out
        Unavailable,    // the folder cannot be made or opened
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, never waits; `folder` ends with '/' or not and is made when
    // missing. Trying again while held returns Held.
    Outcome acquire(const std::string& folder);
    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace rokka
