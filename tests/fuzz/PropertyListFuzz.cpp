#include <cstddef>
#include <cstdint>

#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"

// Sprite-sheet descriptions and string tables come from files we ship, but a
// damaged file must never take the game down.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::log::setLevel(platform::log::Level::Silent);
    if (auto value = platform::parsePropertyList({data, size})) {
        (void)(*value)["frames"]["x"].asInt();
        (void)(*value)[0].asString();
    }
    return 0;
}
