#include "components/DataFileWriter.h"

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace rokka {

DataFileWriter::DataFileWriter() : thread_([this] { run(); }) {}

DataFileWriter::~DataFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t DataFileWriter::write(std::string path, std::string backupPath, std::string content) {
    std::uint64_t number = 0;
    {
        std::lock_guard lock(mutex_);
        number = ++handed_;
        pending_ = Job{std::move(path), std::move(backupPath), std::move(content), number};
    }
    wake_.notify_one();
    return number;
}

bool DataFileWriter::hasWritten(std::uint64_t number) const {
    std::lock_guard lock(mutex_);
    return written_ >= number;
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
        if (!pending_) {
            return;
        }
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        const bool ok = platform::FileSystem::getInstance()->writeTextKeepingPrevious(
            job.path, job.content, job.backupPath);
        if (!ok) {
            platform::log::error("Preferences: could not write %s; the change is kept in memory",
                                 job.path.c_str());
        }
        lock.lock();
        busy_ = false;
        lastWriteOk_ = ok;
        written_ = job.number;
        if (!pending_) {
            idle_.notify_all();
        }
    }
}

}  // namespace rokka
