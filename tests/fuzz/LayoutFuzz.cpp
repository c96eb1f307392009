#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/Log.h"
#include "platform/layout/LayoutReader.h"
#include "platform/scene/Node.h"

// Layout files: any text yields a tree or null, with problems reported.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::log::setLevel(platform::log::Level::Silent);
    static auto library = platform::LoaderLibrary::create();
    platform::LayoutReader reader(library);
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)reader.readText(text, nullptr, platform::Size{480, 320});
    return 0;
}
