#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace rokka {

// What the game's own options ask of one run, beyond the window options the
// desktop host reads itself.
struct ProgramOptions {
    // The writable folder (data file, saved game); empty keeps the host's.
    std::string dataDirectory;
    // A scene or dialog opened at once instead of the table.
    std::string screen;
    // Timed touches and keys played into the screens.
    std::string scriptFile;
    // Seat 0 is played by a computer seat.
    bool autoplay = false;
    // Ends after this many finished deals (0: never).
    unsigned deals = 0;
    // Frame-time figures written here as JSON at the end.
    std::string benchFile;
    // The debug panel is shown from the start.
    bool debug = false;
    // "vi" or "en": the language chosen (and stored) before the first screen.
    std::string language;
    // 1 ... 5: the difficulty stored before the first screen (0: unchanged).
    unsigned difficulty = 0;
    // As fast as the machine goes: frames unpaced on a fixed clock step and
    // the computer players' times cut to a tenth.
    bool fast = false;
    // Seat 0 is dealt like everybody, never a hand the dealer picks for it.
    bool noDealingAid = false;
    // Deal d of the run gets its hands and leader from this seed and d alone,
    // so the run meets the same deals again; none: shuffled as in play.
    std::optional<std::uint32_t> seed;
};

// Adds the game's own options to `app`, read into `options`, which must
// outlive the parse. `screens` are the names --screen accepts. Files named by
// --script must be readable; the folder of --data-dir is created when missing.
void addProgramOptions(CLI::App& app, ProgramOptions& options,
                       const std::vector<std::string>& screens);

}  // namespace rokka
