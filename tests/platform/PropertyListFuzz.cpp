/*
 * Feeds arbitrary bytes to the property list parser and, if they parse, looks up a nested value
 * with logging silenced.
 */
#include <cstddef>
#include <cstdint>

#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::log::setLevel(platform::log::Level::Silent);
    if (auto value = platform::parsePropertyList({data, size})) {
        (void)(*value)["frames"]["x"].asInt();
    }
    return 0;
}
