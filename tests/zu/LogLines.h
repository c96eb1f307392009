/*
 * Routes the platform log into a list for the length of a scope, so a test can count or search the
 * errors that its calls caused.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

// Collects the error lines logged while it lives.
class LogLines {
public:
    LogLines() {
        // The sink keeps a pointer to this object, which is why the destructor resets it and
        // copying is deleted.
        platform::log::setSink([this](platform::log::Level level, std::string_view text) {
            if (level == platform::log::Level::Error) {
                lines_.emplace_back(text);
            }
        });
    }
    ~LogLines() { platform::log::resetSink(); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view part) const {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> lines_;
};
