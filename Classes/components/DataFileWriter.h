#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace rokka {

// Writes one file off the main thread, so that a slow disk never holds a frame.
// Each write replaces the whole file atomically (the file layer's temporary
// file and rename), then, when asked, a second file with the same content in
// the same way, a copy of its own that damage to the first cannot reach; while one runs,
// later contents replace each other and only the newest is written next. A
// failed write leaves the file with its previous content; the first failure
// of a run of them is logged, and so is the write that ends the run, so that
// a full disk does not flood the log with one line per change.
class DataFileWriter {
public:
    DataFileWriter();
    // Writes what is still pending, then stops.
    ~DataFileWriter();
    DataFileWriter(const DataFileWriter&) = delete;
    DataFileWriter& operator=(const DataFileWriter&) = delete;

    // The file at `path` is replaced by `content`, then the file at
    // `copyPath` too unless it is empty. Returns the content's number (1, 2,
    // ... in handing order).
    std::uint64_t write(std::string path, std::string content, std::string copyPath = {});
    // Blocks until every content handed over is on disk (or failed); returns
    // whether the last write succeeded. The copy's writes count for nothing
    // here: the file at `path` is what a start-up reads.
    bool waitUntilWritten();
    // Whether the write of content `number`, or of a newer one that replaced
    // it, has ended (or failed); never blocks.
    bool hasWritten(std::uint64_t number) const;
    // Whether the file holds content `number` or a newer one: a write of it
    // or of a later content succeeded. Never blocks.
    bool hasSaved(std::uint64_t number) const;

private:
    struct Job {
        std::string path;
        std::string content;
        std::string copyPath;
        std::uint64_t number = 0;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    bool lastWriteOk_ = true;
    std::uint64_t handed_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t saved_ = 0;
    std::uint64_t failedInARow_ = 0;
    std::thread thread_;
};

}  // namespace rokka
