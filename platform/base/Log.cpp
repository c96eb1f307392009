/*
 * Filters, formats and delivers log lines. The printf-style functions pass their arguments to
 * writeFormatted, which builds the whole line and hands it to write, the one place that reaches
 * the sink or standard error. The level is atomic and read without a lock, while one mutex guards
 * both changing the sink and calling it.
 */
#include "platform/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace platform::log {
namespace {

#ifdef NDEBUG
std::atomic<Level> gLevel{Level::Info};
#else
std::atomic<Level> gLevel{Level::Debug};
#endif

// Function-local statics, so logging works while other globals are still being initialised.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
Sink& currentSink() {
    static Sink sink;
    return sink;
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
        case Level::Silent:
            break;
    }
    return "";
}

void writeFormatted(Level level, const char* format, va_list args) {
    if (level < gLevel.load()) {
        return;
    }
    va_list copy;
    // Measuring the length uses up an argument list, so it runs on a copy and leaves args for the
    // real formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        return;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra byte is for the terminator, which falls on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    write(level, text);
}

}  // namespace

// The limit counts input bytes before escaping, so the result can be longer. Byte 0x1b becomes
// \x1b, bytes from 0x80 up pass unchanged, and a 200-byte text cut at 160 ends in "... (200
// bytes)".
std::string printable(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    const std::string_view shown = text.substr(0, maxBytes);
    out.reserve(shown.size() + 16);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    if (shown.size() < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

void setLevel(Level level) {
    gLevel.store(level);
}
Level getLevel() {
    return gLevel.load();
}

void setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

void resetSink() {
    // An empty sink is what makes write fall back to standard error.
    setSink(nullptr);
}

void write(Level level, std::string_view text) {
    // Tested again because write can be called directly. Silent is a threshold, not a level for
    // lines.
    if (level < gLevel.load() || level == Level::Silent) {
        return;
    }
    // The lock is held during the sink call, so lines arrive one at a time. A sink must not log or
    // replace the sink itself, as the mutex is not recursive.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, text);
        return;
    }
    std::fprintf(stderr, "%s: %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
}

// A macro because va_start must run in the variadic function itself; it relies on the parameter
// being called format.
#define ROKKA_LOG_FORWARD(level)         \
    va_list args;                        \
    va_start(args, format);              \
    writeFormatted(level, format, args); \
    va_end(args)

void debug(const char* format, ...) {
    ROKKA_LOG_FORWARD(Level::Debug);
}
void info(const char* format, ...) {
    ROKKA_LOG_FORWARD(Level::Info);
}
void warning(const char* format, ...) {
    ROKKA_LOG_FORWARD(Level::Warning);
}
void error(const char* format, ...) {
    ROKKA_LOG_FORWARD(Level::Error);
}

#undef ROKKA_LOG_FORWARD

void assertion(const char* source, const char* function, int line) {
    error("%s function:%s line:%d", source, function, line);
}

}  // namespace platform::log
