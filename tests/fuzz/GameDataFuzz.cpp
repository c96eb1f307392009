// Saved-game text as the data file would hand it over: whatever parses must
// write back to a text that parses to the same text again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "components/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rokka::GameData game;
    if (game.parseThirteen(text)) {
        const std::string written = game.toString();
        rokka::GameData again;
        if (!again.parseThirteen(written) || again.toString() != written) {
            std::abort();
        }
    }
    return 0;
}
