/*
 * Takes an exclusive flock on the data folder and keeps the descriptor open in fd_, which is what
 * holds the lock; the destructor closes it. A descriptor is stored only after locking has
 * succeeded, so fd_ >= 0 means held.
 */
#include "components/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"

namespace rokka {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

DataFolderLock::Outcome DataFolderLock::acquire(const std::string& folder) {
    if (fd_ >= 0) {
        return Outcome::Held;
    }
    const std::string path = folder.empty() ? std::string(".") : folder;
    std::error_code made;
    // A failure here is left for open() to report.
    std::filesystem::create_directories(path, made);
    // A read-only folder opens too: the lock needs no write.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        platform::log::warning("DataFolderLock: cannot open the folder %s: %s", path.c_str(),
                               std::strerror(errno));
        return Outcome::Unavailable;
    }
    int locked;
    // A signal can interrupt the call, so only EINTR is tried again; a lock held elsewhere ends
    // the loop at once.
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Kept before close(), which may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            return Outcome::HeldByAnother;
        }
        platform::log::warning("DataFolderLock: cannot lock %s: %s", path.c_str(),
                               std::strerror(error));
        return Outcome::Unavailable;
    }
    fd_ = fd;
    return Outcome::Held;
}

}  // namespace rokka
