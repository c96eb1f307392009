#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "components/Preferences.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

// A data store of its own for each test: a fresh writable folder with the
// game's key and a persisting handler on it, removed afterwards. reopen()
// drops the handler and reads the folder afresh, as the next launch would.
class TemporaryDataStore {
public:
    TemporaryDataStore() {
        char pattern[] = "/tmp/rokka-data-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            ADD_FAILURE() << "no temporary folder";
        }
        folder_ = pattern;
        auto* files = platform::FileSystem::getInstance();
        files->setWritablePath(folder_);
        files->setSavedDataKey(rokka::build::kFileKey);
        reopen();
    }
    ~TemporaryDataStore() {
        preferences_.reset();
        std::filesystem::remove_all(folder_);
    }
    TemporaryDataStore(const TemporaryDataStore&) = delete;
    TemporaryDataStore& operator=(const TemporaryDataStore&) = delete;

    void reopen() {
        if (preferences_) {
            EXPECT_TRUE(preferences_->waitForWrites());
        }
        preferences_.reset();
        preferences_ = std::make_unique<rokka::Preferences>();
        preferences_->initialize();
    }

private:
    std::string folder_;
    std::unique_ptr<rokka::Preferences> preferences_;
};

// The logged-assertion lines of one source file while it lives.
class AssertionRecorder {
public:
    explicit AssertionRecorder(std::string source) : source_(std::move(source)) {
        platform::log::setSink([this](platform::log::Level, std::string_view text) {
            if (text.find(source_ + " function:") != std::string_view::npos) {
                lines_.emplace_back(text);
            }
        });
    }
    ~AssertionRecorder() { platform::log::resetSink(); }
    AssertionRecorder(const AssertionRecorder&) = delete;
    AssertionRecorder& operator=(const AssertionRecorder&) = delete;

    std::size_t count() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::string source_;
    std::vector<std::string> lines_;
};
