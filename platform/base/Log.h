#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Debug = 0, Info, Warning, Error, Silent };

// Lines below this level are dropped (default Debug in debug builds, Info otherwise).
void setLevel(Level level);
Level getLevel();

// Where finished lines go; the default writes "<level>: <text>\n" to standard
// error. Tests install a sink to see what was logged. Thread-safe.
using Sink = std::function<void(Level level, std::string_view text)>;
void setSink(Sink sink);
void resetSink();

void write(Level level, std::string_view text);
void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Outside text (a link, an id) made safe to log: control characters, '"' and
// '\' escaped so no text can forge a line, cut after `maxBytes` bytes with
// the full length noted.
std::string printable(std::string_view text, std::size_t maxBytes = 160);

// A failed internal check: one error line "<source> function:<function> line:<line>",
// after which the caller carries on. `source` is the source path without extension.
void assertion(const char* source, const char* function, int line);

}  // namespace platform::log
