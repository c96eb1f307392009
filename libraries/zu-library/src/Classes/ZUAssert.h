#pragma once

namespace zu::detail {

// One error line "<source> function:<function> line:<line>"; execution goes on.
void logAssertion(const char* source, const char* function, int line);

}  // namespace zu::detail

// A failed internal check of the library or the game: logged, never fatal.
// `source` is the file's path from the source root without its extension.
#define ZU_LOG_ASSERTION(source) ::zu::detail::logAssertion((source), __func__, __LINE__)
