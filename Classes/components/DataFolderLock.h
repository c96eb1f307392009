#pragma once

#include <string>

namespace rokka {

// One game at a time per data folder. Two games on one folder would each keep
// their own document in memory and write it whole over the other's, so the
// last to save would wipe out the chips, statistics and saved game of the
// other. The lock is an advisory lock on "ZUB.TXT.lock" in the folder, held
// for as long as the object lives; the system drops it when the process ends,
// however it ends, so a killed game never locks the player out.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "ZUB.TXT.lock";

    enum class Outcome {
        Held,           // this process holds the folder
        HeldByAnother,  // another process holds it: stay out
        Unavailable,    // no lock file can be made (a read-only folder)
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, never waits; `folder` ends with '/' or not. Trying again
    // while held returns Held.
    Outcome acquire(const std::string& folder);
    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace rokka
