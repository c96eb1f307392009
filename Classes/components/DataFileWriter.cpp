/*
 * Writes texts to disk on a worker thread fed through a one-place slot. write() numbers a text and
 * puts it in pending_; run() takes it out, writes it with the mutex released, then records the
 * outcome for the query methods. What both threads touch is guarded by mutex_; wake_ rouses the
 * worker and idle_ those waiting for it.
 */
#include "components/DataFileWriter.h"

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace rokka {

// thread_ is declared last, so the mutex, conditions and flags exist before run() can touch them.
DataFileWriter::DataFileWriter() : thread_([this] { run(); }) {}

DataFileWriter::~DataFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t DataFileWriter::write(std::string path, std::string content, std::string copyPath) {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        number = ++handed_;
        // Overwrites a text not yet started: if 2 waits while 1 is being written, handing over 3
        // drops 2, and written_ goes from 1 to 3.
        pending_ = Job{std::move(path), std::move(content), std::move(copyPath), number};
    }
    wake_.notify_one();
    return number;
}

bool DataFileWriter::hasWritten(std::uint64_t number) const {
    std::lock_guard lock(mutex_);
    return written_ >= number;
}

bool DataFileWriter::hasSaved(std::uint64_t number) const {
    std::lock_guard lock(mutex_);
    return saved_ >= number;
}

bool DataFileWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
    return lastWriteOk_;
}

void DataFileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        // Stopping counts only once the slot is empty, so the last text is still attempted before
        // the destructor's join returns.
        if (!pending_) {
            return;
        }
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        platform::FileSystem* files = platform::FileSystem::getInstance();
        const bool ok = files->writeText(job.path, job.content);
        // The file layer logs a failed copy; the data file itself is whole.
        if (ok && !job.copyPath.empty()) {
            files->writeText(job.copyPath, job.content);
        }
        // failedInARow_ is touched by this thread alone, so it is read here without the lock.
        if (!ok && failedInARow_ == 0) {
            platform::log::error(
                "Preferences: could not write %s; changes are kept in memory until a write "
                "succeeds",
                job.path.c_str());
        } else if (ok && failedInARow_ > 0) {
            platform::log::warning("Preferences: %s written again after %llu failed writes",
                                   job.path.c_str(),
                                   static_cast<unsigned long long>(failedInARow_));
        }
        lock.lock();
        busy_ = false;
        lastWriteOk_ = ok;
        failedInARow_ = ok ? 0 : failedInARow_ + 1;
        written_ = job.number;
        if (ok) {
            saved_ = job.number;
        }
        if (!pending_) {
            idle_.notify_all();
        }
    }
}

}  // namespace rokka
