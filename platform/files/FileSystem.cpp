/*
 * Resolves resource names to files, reads and deciphers them, and replaces files so that readers
 * see the old or the new content whole. Look-ups go through one cached search over root, search
 * paths and resolution folders, and the calls that change those settings empty the cache. mutex_
 * guards settings, cache and failure records; reading and writing content happens outside it.
 * Names that come from data take the confined calls, which check the text of the name and then
 * where it really leads. Writes share one routine built on a locked temporary file and a rename.
 */
#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/files/Xxtea.h"

namespace platform {
namespace {

FileSystem* gInstance = nullptr;

// Empty stays empty, because an empty search path stands for the root itself and an empty writable
// path for none set.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// Symlinks are followed, and a folder of the wanted name is no match, so a look-up passes over it.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The path with symlinks, "." and ".." resolved; "" when it does not exist.
std::string canonical(const std::string& path) {
    std::error_code ec;
    const auto resolved = std::filesystem::canonical(path, ec);
    return ec ? std::string() : resolved.string();
}

// A folder's canonical path, also when it does not exist yet.
std::string canonicalFolder(std::string folder) {
    // The trailing slashes go because isInside expects the '/' right after the folder's text; the
    // size test keeps "/" itself intact.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::error_code ec;
    std::string resolved = std::filesystem::weakly_canonical(folder, ec).string();
    // An unresolvable folder gives "", which isInside rejects, so an error cannot pass as
    // containment.
    if (ec) {
        return {};
    }
    while (resolved.size() > 1 && resolved.back() == '/') {
        resolved.pop_back();
    }
    return resolved;
}

// True when `path` (canonical) lies inside `folder` (canonical).
bool isInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) {
        return false;
    }
    // The general test below would fail for the root, whose only character is already the
    // separator.
    if (folder == "/") {
        return true;
    }
    // The character after the prefix must be a slash. With "/srv/res" as folder, "/srv/res/a" has
    // one at index 8 and passes, while "/srv/resold/a" has an 'o' there and fails. The folder
    // itself is not inside itself.
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// A bare file name has no parent part and belongs to the working directory.
std::string folderOf(const std::string& fullPath) {
    const std::filesystem::path target(fullPath);
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

// Compares device and inode of the open file with what the name refers to now. A name that is
// gone, or has become a symlink, does not match.
bool isSameFile(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Writers in this process take turns per target here, so that they queue
// fairly instead of racing for the temporary file's lock; the file lock
// then only has other processes to keep out. Targets share a few stripes.
std::mutex& writeTurnOf(const std::string& target) {
    // Two targets may hash to the same stripe and then wait for each other, which costs time but
    // not correctness. writeAtomically holds a single stripe per write, so stripes cannot be taken
    // in conflicting order.
    static std::array<std::mutex, 16> turns;
    return turns[std::hash<std::string>{}(target) % turns.size()];
}

// Opens a target's temporary file, locked and empty. Another writer may have
// renamed or removed it while we waited for the lock; then the name is free
// again and we start over.
int openLockedTemporary(const std::string& temp) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        // There is no O_TRUNC here: the file may belong to a writer that holds the lock, so it is
        // emptied only once the lock is ours. O_NOFOLLOW refuses a symlink under this name, and
        // O_NONBLOCK keeps a pipe there from hanging the open.
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            return -1;
        }
        int locked;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        // Suppose A holds the lock while B waits on the same file, and A then renames it over the
        // target. B gets the lock on what is now the finished target; without this check it would
        // truncate it.
        if (locked == 0 && isSameFile(fd, temp)) {
            if (::ftruncate(fd, 0) == 0) {
                return fd;
            }
            // Closing may overwrite errno, which the caller turns into its message.
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        ::close(fd);
        if (locked != 0) {
            return -1;
        }
    }
    // Reached after 64 rounds in which the name changed hands each time; the caller gets an
    // ordinary errno to report.
    errno = EBUSY;
    return -1;
}

// A write may take only part of the bytes: if the first of 10 takes 4, the next call starts at
// offset 4 with 6 left. An interrupted call is repeated, a result of 0 counts as failure, and
// empty content succeeds without a call.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::atomic<FileSystem::WriteStepObserver> gWriteStepObserver{nullptr};

void writeStepEnded(const char* step) {
    // The pointer is loaded once, so an observer cleared by another thread cannot turn null
    // between the test and the call.
    if (const FileSystem::WriteStepObserver observer = gWriteStepObserver.load()) {
        observer(step);
    }
}

// The file about to be replaced gets a second name under a temporary link,
// which is then renamed over `previous`: both names always hold a whole file.
void keepPrevious(const std::string& target, const std::string& previous) {
    struct stat st {};
    // With no target yet, as on a first write, there is nothing to keep. A target that is a
    // symlink is not kept either.
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return;
    }
    // A link left by an interrupted run would make link() fail, since it does not replace an
    // existing name, so the old one is removed first.
    const std::string link = previous + ".tmp";
    ::unlink(link.c_str());
    if (::link(target.c_str(), link.c_str()) == 0) {
        writeStepEnded("previous linked");
        if (::rename(link.c_str(), previous.c_str()) == 0) {
            return;
        }
        ::unlink(link.c_str());
    }
    // This is only a warning: writeAtomically carries on and replaces the target without the extra
    // copy.
    log::warning("FileSystem: cannot keep the previous %s as %s: %s", target.c_str(),
                 previous.c_str(), std::strerror(errno));
}

// A rename is only durable once its folder is on disk too.
void syncFolder(const std::string& folder) {
    // Failures here are logged but do not fail the write, because the new content is already in
    // place under its name.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        log::error("FileSystem: cannot open folder %s: %s", folder.c_str(), std::strerror(errno));
        return;
    }
    // Some file systems cannot flush a folder (EINVAL); nothing more can be done there.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        log::error("FileSystem: cannot flush folder %s: %s", folder.c_str(), std::strerror(errno));
    }
    ::close(fd);
}

// Older versions gave every write its own temporary file, "<target>.tmp<pid>-<number>".
bool isPerProcessTemporary(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    // For the prefix "save.tmp", the name "save.tmp123-4" leaves "123-4" and matches. The plain
    // "save.tmp" and "save.tmp-4" do not, nor does "save.tmp1-2-3", whose second dash is no digit.
    // The strict form keeps unrelated files from being deleted.
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) {
        return false;
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) {
            return false;
        }
    }
    return true;
}

}  // namespace

FileSystem* FileSystem::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new FileSystem();
    }
    return gInstance;
}

// Pointers handed out earlier become invalid. The next getInstance() builds a new object with
// default settings, so keys and paths have to be set again.
void FileSystem::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

FileSystem::FileSystem() {
    // Until a root is set, resources are looked up in the directory that is current at
    // construction.
    setResourceRoot(".");
}

// The cache stays, because this key affects how content is read and not where a file is found.
void FileSystem::setResourceContentKey(std::string key) {
    std::lock_guard lock(mutex_);
    contentKey_ = std::move(key);
}

void FileSystem::setResourceNameKey(std::string key) {
    std::lock_guard lock(mutex_);
    // The key is copied before it is moved into the cipher. The cache must go because the same
    // names now map to different names on disk.
    nameKey_ = key;
    nameCipher_ = NameCipher(std::move(key));
    cache_.clear();
}

void FileSystem::setSavedDataKey(std::string key) {
    std::lock_guard lock(mutex_);
    savedDataKey_ = std::move(key);
}

std::string FileSystem::getResourceContentKey() const {
    std::lock_guard lock(mutex_);
    return contentKey_;
}

std::string FileSystem::getResourceNameKey() const {
    std::lock_guard lock(mutex_);
    return nameKey_;
}

std::string FileSystem::getSavedDataKey() const {
    std::lock_guard lock(mutex_);
    return savedDataKey_;
}

void FileSystem::setResourceRoot(std::string path) {
    std::lock_guard lock(mutex_);
    // Absolute, so that a full path found once can be looked up again as is.
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path.empty() ? std::string(".") : path, ec);
    // With /app as working directory, "./res" becomes "/app/res/". If no absolute path can be
    // formed, the path is kept as given.
    root_ = withSlash(ec ? path : absolute.lexically_normal().string());
    cache_.clear();
}

std::string FileSystem::getResourceRoot() const {
    std::lock_guard lock(mutex_);
    return root_;
}

void FileSystem::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    // The order of the list is the order of the search. Once it holds an entry, the root itself is
    // searched only if an empty path is among them.
    searchPaths_.clear();
    for (auto& p : paths) {
        searchPaths_.push_back(p.empty() ? p : withSlash(std::move(p)));
    }
    cache_.clear();
}

void FileSystem::addSearchPath(std::string path, bool front) {
    std::lock_guard lock(mutex_);
    if (!path.empty()) {
        path = withSlash(std::move(path));
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), std::move(path));
    } else {
        searchPaths_.push_back(std::move(path));
    }
    cache_.clear();
}

std::vector<std::string> FileSystem::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileSystem::setSearchResolutionsOrder(std::vector<std::string> folders) {
    std::lock_guard lock(mutex_);
    resolutions_.clear();
    for (auto& f : folders) {
        // Empty entries are dropped because lookUp tries each base without a resolution folder
        // anyway.
        if (!f.empty()) {
            resolutions_.push_back(withSlash(std::move(f)));
        }
    }
    cache_.clear();
}

void FileSystem::addSearchResolutionsOrder(std::string folder, bool front) {
    if (folder.empty()) {
        return;
    }
    std::lock_guard lock(mutex_);
    folder = withSlash(std::move(folder));
    if (front) {
        resolutions_.insert(resolutions_.begin(), std::move(folder));
    } else {
        resolutions_.push_back(std::move(folder));
    }
    cache_.clear();
}

std::vector<std::string> FileSystem::getSearchResolutionsOrder() const {
    std::lock_guard lock(mutex_);
    return resolutions_;
}

void FileSystem::setWritablePath(std::string path) {
    std::lock_guard lock(mutex_);
    writablePath_ = withSlash(std::move(path));
}

// The path is copied under the lock and the disk is touched after it is released. The folder is
// created on demand, and the path is returned even when that fails, so a non-empty result does not
// prove that the folder exists.
std::string FileSystem::getWritablePath() const {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        path = writablePath_;
    }
    if (!path.empty() && !isDirectoryExist(path)) {
        createDirectory(path);
    }
    return path;
}

bool FileSystem::isAbsolutePath(std::string_view path) {
    return !path.empty() && path[0] == '/';
}

// Returns the first regular file that matches, or "" when there is none. Absolute names skip the
// cipher, the search and the cache. Misses are not cached, so a file that appears later is found
// without a purge.
std::string FileSystem::lookUp(const std::string& filename) const {
    // Called with the mutex held.
    if (filename.empty()) {
        return {};
    }
    if (isAbsolutePath(filename)) {
        return isRegularFile(filename) ? filename : std::string{};
    }
    // A hit is returned without asking the disk again, so whatever changes the outcome of a search
    // has to clear the cache.
    if (auto it = cache_.find(filename); it != cache_.end()) {
        return it->second;
    }

    const std::string name = nameCipher_.encipherPath(filename);
    static const std::vector<std::string> kRootOnly{std::string()};
    const auto& paths = searchPaths_.empty() ? kRootOnly : searchPaths_;
    for (const std::string& searchPath : paths) {
        // Relative search paths lie under the root and are enciphered like the names; absolute
        // ones are used as they stand.
        const std::string base =
            isAbsolutePath(searchPath) ? searchPath : root_ + nameCipher_.encipherPath(searchPath);
        // Search paths outrank resolutions. With paths a/ and b/ and resolution hd/, before any
        // enciphering, the file x is tried as a/hd/x, a/x, b/hd/x and b/x.
        for (const std::string& resolution : resolutions_) {
            std::string candidate = base + nameCipher_.encipherPath(resolution) + name;
            if (isRegularFile(candidate)) {
                cache_.emplace(filename, candidate);
                return candidate;
            }
        }
        std::string candidate = base + name;
        if (isRegularFile(candidate)) {
            cache_.emplace(filename, candidate);
            return candidate;
        }
    }
    return {};
}

std::string FileSystem::fullPathForFilename(const std::string& filename) const {
    std::lock_guard lock(mutex_);
    return lookUp(filename);
}

bool FileSystem::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileSystem::isConfinedName(std::string_view name) {
    // A zero byte is refused because system calls would stop reading the name there and open
    // something other than what was checked.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Each part between slashes is compared whole: "a/../b" is refused for its middle part, while
    // "a..b" passes. This looks at text only; symlinks are left to the callers' check of the
    // resolved path.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string FileSystem::fullPathForConfinedName(const std::string& name) const {
    if (!isConfinedName(name)) {
        log::error("FileSystem: refused \"%s\": a name from data must stay inside the resources",
                   log::printable(name).c_str());
        return {};
    }
    std::string found;
    std::vector<std::string> bases;
    {
        std::lock_guard lock(mutex_);
        found = lookUp(name);
        // A missing file is an ordinary outcome and is not logged, unlike a refusal.
        if (found.empty()) {
            return {};
        }
        // The bases must be built just as lookUp builds them, or a file it rightly found would be
        // refused here.
        if (searchPaths_.empty()) {
            bases.push_back(root_);
        }
        for (const std::string& searchPath : searchPaths_) {
            bases.push_back(isAbsolutePath(searchPath)
                                ? searchPath
                                : root_ + nameCipher_.encipherPath(searchPath));
        }
    }
    // The name check cannot see symlinks, so the file's real location must lie inside the real
    // location of one of the bases. The lock is already released for this disk work, and the path
    // returned is the one found, not the resolved one.
    const std::string resolved = canonical(found);
    for (const std::string& base : bases) {
        if (isInside(resolved, canonicalFolder(base))) {
            return found;
        }
    }
    log::error("FileSystem: refused \"%s\": it leads outside the resources",
               log::printable(name).c_str());
    return {};
}

// Unlike fullPathForConfinedName this does no search and no enciphering: the name is taken
// literally below the folder. What it names must exist, because a missing path resolves to "" and
// is refused, but it may be a folder.
std::string FileSystem::confinedPathIn(const std::string& folder, const std::string& name) const {
    if (!isConfinedName(name)) {
        log::error("FileSystem: refused \"%s\": a name from data must stay inside its folder",
                   log::printable(name).c_str());
        return {};
    }
    const std::string path = withSlash(folder) + name;
    if (!isInside(canonical(path), canonicalFolder(folder))) {
        log::error("FileSystem: refused \"%s\": missing, or it leads outside %s",
                   log::printable(name).c_str(), log::printable(folder).c_str());
        return {};
    }
    return path;
}

void FileSystem::setMaxReadBytes(std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    maxReadBytes_ = bytes;
}

bool FileSystem::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool FileSystem::createDirectory(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An error is ignored when the folder is there after all, for instance because another process
    // created it at the same moment.
    if (ec && !isDirectoryExist(path)) {
        log::error("FileSystem: cannot create directory %s: %s", path.c_str(),
                   ec.message().c_str());
        return false;
    }
    return true;
}

// Looks at the given path alone, without the resource search, and counts folders and dangling
// symlinks as existing.
bool FileSystem::exists(const std::string& fullPath) const {
    struct stat st {};
    return ::lstat(fullPath.c_str(), &st) == 0;
}

bool FileSystem::removeFile(const std::string& path) const {
    return ::unlink(path.c_str()) == 0;
}

// An existing file at the destination is replaced. The look-up cache is not touched here or in
// removeFile.
bool FileSystem::renameFile(const std::string& from, const std::string& to) const {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        log::error("FileSystem: cannot rename %s to %s: %s", from.c_str(), to.c_str(),
                   std::strerror(errno));
        return false;
    }
    return true;
}

// Returns -1 when the file is missing. The size is the one on disk, so for an enciphered file it
// differs from what readBytes returns.
std::int64_t FileSystem::getFileSize(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
}

void FileSystem::purgeCachedEntries() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

std::optional<std::vector<std::uint8_t>> FileSystem::readRaw(const std::string& fullPath) const {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        log::error("FileSystem: cannot open %s: %s", fullPath.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // The open file is examined rather than the path, so what is checked is what gets read even if
    // the name changes meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log::error("FileSystem: %s is not a file", fullPath.c_str());
        ::close(fd);
        return std::nullopt;
    }
    // A read error must not pass for a short file: callers tell damage from absence by it.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
        // The buffer starts one byte larger than the reported size. A 100-byte file fills 100 of
        // 101 bytes, and the next read returns 0 and ends the loop without growing it. Doubling is
        // needed only when the file holds more than was reported.
        if (size == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            log::error("FileSystem: cannot read %s: %s", fullPath.c_str(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(size);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> FileSystem::readBytes(const std::string& filename) const {
    std::string path;
    std::string contentKey;
    std::string writable;
    std::uint64_t maxBytes = 0;
    {
        // Path, key, writable folder and limit are copied under one lock, so a read works with one
        // consistent set of settings while others may change them.
        std::lock_guard lock(mutex_);
        path = lookUp(filename);
        contentKey = contentKey_;
        writable = writablePath_;
        maxBytes = maxReadBytes_;
    }
    if (path.empty()) {
        log::error("FileSystem: %s not found", filename.c_str());
        return std::nullopt;
    }
    // Sized before reading: a huge file would hold the calling thread (the
    // frame loop) for seconds and take as much memory again to decipher.
    if (struct stat st{};
        ::stat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        log::error("FileSystem: %s is %lld bytes, more than the %llu allowed", path.c_str(),
                   static_cast<long long>(st.st_size), static_cast<unsigned long long>(maxBytes));
        return std::nullopt;
    }
    auto bytes = readRaw(path);
    // Only a file that starts with the byte 0xFF is considered enciphered; everything else is
    // returned as read, and so is every file while no content key is set.
    if (!bytes || contentKey.empty() || bytes->empty() || (*bytes)[0] != 0xFF) {
        return bytes;
    }
    // The same file may be named through "..", "//" or a symlink: compare
    // where it really is, not how it was named.
    if (!writable.empty()) {
        const std::string folder = canonicalFolder(writable);
        // Files in the writable folder are returned raw even if they start with 0xFF. The same
        // goes when that folder cannot be resolved, since it is then unknown whether the file lies
        // in it.
        if (folder.empty() || isInside(canonical(path), folder)) {
            return bytes;
        }
    }
    // The leading marker byte is not part of the cipher text and is skipped.
    auto plain = xxtea::decrypt(std::span(*bytes).subspan(1), xxtea::makeKey(contentKey));
    if (!plain) {
        return bytes;  // not one of ours: a plain file that starts with 0xFF
    }
    return plain;
}

// The bytes become the string unchanged, with no conversion of encoding or line ends. An empty
// file gives an empty string; no value means the read failed.
std::optional<std::string> FileSystem::readText(const std::string& filename) const {
    auto bytes = readBytes(filename);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

// The bytes are stored as given, without marker or cipher. The empty last argument means that no
// previous copy is kept.
bool FileSystem::writeBytes(const std::string& fullPath,
                            std::span<const std::uint8_t> bytes) const {
    return writeAtomically(fullPath, bytes, std::string());
}

bool FileSystem::writeText(const std::string& fullPath, std::string_view text) const {
    return writeBytes(fullPath, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool FileSystem::writeTextKeepingPrevious(const std::string& fullPath, std::string_view text,
                                          const std::string& previousPath) const {
    return writeAtomically(
        fullPath, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, previousPath);
}

// The observer runs inside writeAtomically while the turn and the file lock are held, so it must
// not start a write itself: one to the same target would wait for its own lock.
void FileSystem::setWriteStepObserver(WriteStepObserver observer) {
    gWriteStepObserver.store(observer);
}

// The order carries the guarantee: fill and flush the temporary file, keep the previous one,
// rename, then flush the folder. Renaming before the flush could leave a damaged file under the
// final name after a power cut. The temporary file sits beside the target because a rename cannot
// cross file systems.
bool FileSystem::writeAtomically(const std::string& fullPath, std::span<const std::uint8_t> bytes,
                                 const std::string& previousPath) const {
    const std::string folder = folderOf(fullPath);
    // createDirectory logs its own failure, so writeFailed is not needed here.
    if (!isDirectoryExist(folder) && !createDirectory(folder)) {
        return false;
    }
    const std::string temp = fullPath + ".tmp";
    std::lock_guard turn(writeTurnOf(fullPath));
    const int fd = openLockedTemporary(temp);
    if (fd < 0) {
        writeFailed(fullPath, "cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    writeStepEnded("temporary opened");
    // The lock is held until the temporary name is gone (renamed or removed),
    // so no other writer can truncate what we are about to rename.
    const bool written = writeAll(fd, bytes);
    if (written) {
        writeStepEnded("content written");
    }
    if (!written || ::fsync(fd) != 0) {
        // On failure the target is untouched. The temporary name is removed before the close,
        // while the lock still keeps other writers off it.
        writeFailed(fullPath, "cannot write " + fullPath + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    }
    writeStepEnded("content flushed");
    // The previous copy is changed only once the new content is on disk, so a full disk costs
    // neither the target nor the older copy. A crash right after this step leaves the target in
    // place with its old content.
    if (!previousPath.empty()) {
        keepPrevious(fullPath, previousPath);
        writeStepEnded("previous kept");
    }
    if (::rename(temp.c_str(), fullPath.c_str()) != 0) {
        writeFailed(fullPath, "cannot replace " + fullPath + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    }
    writeStepEnded("replaced");
    syncFolder(folder);
    writeStepEnded("folder flushed");
    ::close(fd);
    {
        std::lock_guard lock(mutex_);
        cache_.clear();  // a new file may now win a look-up
        // Forgetting the failure makes the next one for this file count as new and show up as an
        // error again.
        failedWrites_.erase(fullPath);
    }
    return true;
}

void FileSystem::writeFailed(const std::string& fullPath, const std::string& reason) const {
    {
        std::lock_guard lock(mutex_);
        // Remembers the last reason per target so that a write retried over and over does not
        // flood the log: the first "cannot create" is an error, identical repeats go to debug, and
        // a different reason is an error again.
        auto [failure, first] = failedWrites_.try_emplace(fullPath, reason);
        if (!first && failure->second == reason) {
            log::debug("FileSystem: %s", reason.c_str());
            return;
        }
        failure->second = reason;
    }
    log::error("FileSystem: %s", reason.c_str());
}

int FileSystem::removeStaleTemporaryFiles(const std::string& fullPath) const {
    int removed = 0;
    const std::string temp = fullPath + ".tmp";
    // A temporary file that a live writer holds is not stale.
    if (const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        fd >= 0) {
        // The lock is tried without waiting, so a file in use is left alone. The identity check
        // covers a writer that renamed the file between the open and the lock, when the name may
        // already belong to a newer file.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isSameFile(fd, temp) &&
            ::unlink(temp.c_str()) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    const std::string prefix = std::filesystem::path(temp).filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator entry(folderOf(fullPath), ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        // Files of this older form are recognised by name alone; no lock is tried on them.
        if (isPerProcessTemporary(entry->path().filename().string(), prefix) &&
            ::unlink(entry->path().c_str()) == 0) {
            ++removed;
        }
    }
    if (removed > 0) {
        log::info("FileSystem: removed %d temporary files of interrupted writes of %s", removed,
                  fullPath.c_str());
    }
    return removed;
}

// Setting a name again replaces its file.
void FileSystem::setFontAlias(std::string name, std::string file) {
    std::lock_guard lock(mutex_);
    fontAliases_[std::move(name)] = std::move(file);
}

// A name without an alias is returned as it is. Only one step is taken: an alias that points to
// another alias is not followed further.
std::string FileSystem::resolveFontName(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = fontAliases_.find(name);
    return it == fontAliases_.end() ? name : it->second;
}

}  // namespace platform
