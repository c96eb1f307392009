#include "components/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += kFileName;
    // Never truncated nor removed: its content means nothing, and removing a
    // lock file another process has open would let a third one in.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        platform::log::warning("DataFolderLock: cannot open %s: %s", path.c_str(),
                               std::strerror(errno));
        return Outcome::Unavailable;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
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
