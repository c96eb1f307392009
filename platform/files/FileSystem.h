#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/NameCipher.h"

namespace platform {

// Where the game's files are: read-only resources found through search paths
// and resolution folders, and one writable directory for what the game keeps.
//
// Lookup of a relative name: for each search path in order, first under each
// resolution folder in order, then directly, the first existing file wins.
// Relative search paths are under the resource root. With a resource-name key,
// the relative parts (search path, resolution folder, name) are enciphered
// component by component before the look-up. Results are cached until the
// paths change or purgeCachedEntries().
//
// Reading a resource: with a resource-content key, a file whose first byte
// is 0xFF and whose rest is an XXTEA block under the key is deciphered; any
// other file is returned as read. Files in the writable directory are never
// deciphered (a JPEG also starts with 0xFF).
//
// Writing never leaves a half-written file: bytes go to the target's one
// temporary file ("<target>.tmp", locked while in use, so a killed write
// leaves at most that one behind and the next write reuses it), are flushed
// to disk and renamed over the target, and the folder is flushed after. A
// failed write is logged as an error when it is the target's first, or fails
// for another reason than the one before; a full disk or a read-only folder
// does not repeat the same line at every write.
//
// Thread-safe: the HTTP client writes downloads from its own thread.
class FileSystem {
public:
    static FileSystem* getInstance();
    static void destroyInstance();

    // Keys; an empty key turns its enciphering off.
    void setResourceContentKey(std::string key);
    void setResourceNameKey(std::string key);
    // Kept for the stored-data code, which enciphers the data file itself.
    void setSavedDataKey(std::string key);
    std::string getResourceContentKey() const;
    std::string getResourceNameKey() const;
    std::string getSavedDataKey() const;

    // The folder relative search paths start from, made absolute (ends with
    // '/'; default the working directory).
    void setResourceRoot(std::string path);
    std::string getResourceRoot() const;
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    void setSearchResolutionsOrder(std::vector<std::string> folders);
    void addSearchResolutionsOrder(std::string folder, bool front = false);
    std::vector<std::string> getSearchResolutionsOrder() const;

    // Set by the host (a temporary directory in tests); created on demand.
    // Always ends with '/'.
    void setWritablePath(std::string path);
    std::string getWritablePath() const;

    // Full path of a resource, or "" when no candidate exists. An absolute
    // name is returned as is when the file exists.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Names that data files use for other files (a sheet's texture, a layout's
    // include, a campaign's image) must stay inside the resource folders: a
    // confined name is relative, has no ".." component and no NUL byte.
    static bool isConfinedName(std::string_view name);
    // fullPathForFilename for a name read from data: "" (logged) when the name
    // is not confined or the file found, symlinks resolved, lies outside every
    // search path.
    std::string fullPathForConfinedName(const std::string& name) const;
    // `name` beside other data in `folder` (a sheet's texture next to its
    // sheet): "" (logged) when the name is not confined or the file, symlinks
    // resolved, does not lie inside `folder`.
    std::string confinedPathIn(const std::string& folder, const std::string& name) const;
    // Whole-file reads refuse a larger file (logged); default 64 MiB, more
    // than anything the game ships or keeps.
    void setMaxReadBytes(std::uint64_t bytes);
    static bool isAbsolutePath(std::string_view path);
    bool isDirectoryExist(const std::string& path) const;
    // Creates the directory and its missing parents.
    bool createDirectory(const std::string& path) const;
    // True when anything (a file, a folder, a link) has that full path.
    bool exists(const std::string& fullPath) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;
    // -1 when the file does not exist.
    std::int64_t getFileSize(const std::string& filename) const;
    void purgeCachedEntries();

    // Whole-file reads of a resource or an absolute path; null when it is
    // missing, not a file or unreadable (logged).
    std::optional<std::vector<std::uint8_t>> readBytes(const std::string& filename) const;
    std::optional<std::string> readText(const std::string& filename) const;
    // Atomic whole-file writes to a full path; false (logged) on failure, the
    // old file then untouched.
    bool writeBytes(const std::string& fullPath, std::span<const std::uint8_t> bytes) const;
    bool writeText(const std::string& fullPath, std::string_view text) const;
    // The same, and the file it replaces becomes `previousPath` in the same
    // step, so a crash at any point leaves whole files at both names.
    bool writeTextKeepingPrevious(const std::string& fullPath, std::string_view text,
                                  const std::string& previousPath) const;
    // Told the name of each step of an atomic write as it ends, on the
    // writing thread ("temporary opened", "content written", "content
    // flushed", "previous linked", "previous kept", "replaced", "folder
    // flushed"), so that a test can stop the process between any two of
    // them. Null (the default): nothing is told.
    using WriteStepObserver = void (*)(const char* step);
    static void setWriteStepObserver(WriteStepObserver observer);

    // Removes what killed writes to `fullPath` left behind: its temporary
    // file when no writer holds it, and the per-process names of older
    // versions. Returns how many were removed.
    int removeStaleTemporaryFiles(const std::string& fullPath) const;

    // Font names used by layouts and code, mapped to the font files we ship.
    void setFontAlias(std::string name, std::string file);
    // The aliased file, or the name itself.
    std::string resolveFontName(const std::string& name) const;

private:
    FileSystem();
    std::string lookUp(const std::string& filename) const;
    std::optional<std::vector<std::uint8_t>> readRaw(const std::string& fullPath) const;
    bool writeAtomically(const std::string& fullPath, std::span<const std::uint8_t> bytes,
                         const std::string& previousPath) const;
    void writeFailed(const std::string& fullPath, const std::string& reason) const;

    mutable std::mutex mutex_;
    std::string contentKey_;
    std::string savedDataKey_;
    NameCipher nameCipher_;
    std::string nameKey_;
    std::string root_ = "./";
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::string writablePath_;
    std::uint64_t maxReadBytes_ = std::uint64_t{64} << 20;
    std::map<std::string, std::string> fontAliases_;
    mutable std::unordered_map<std::string, std::string> cache_;
    // Per target that failed its last write, why (until one succeeds).
    mutable std::unordered_map<std::string, std::string> failedWrites_;
};

}  // namespace platform
