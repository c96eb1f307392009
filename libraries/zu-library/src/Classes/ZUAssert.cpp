/*
 * Forwards a failed check to the platform's log and returns normally.
 */
#include "ZUAssert.h"

#include "platform/base/Log.h"

namespace zu::detail {

void logAssertion(const char* source, const char* function, int line) {
    platform::log::assertion(source, function, line);
}

}  // namespace zu::detail
