#include "ZUAssert.h"

#include <cstdio>

namespace zu::detail {

void logAssertion(const char* source, const char* function, int line) {
    std::fprintf(stderr, "%s function:%s line:%d\n", source, function, line);
}

}  // namespace zu::detail
