/*
 * Registers the window and run options on a CLI11 parser and turns the verbose flag into a log
 * level. The parse writes straight into the caller's HostOptions, partly through bound fields and
 * partly through callbacks. The size text goes through one helper twice, in the validator and
 * again in the callback. The log level is a separate step that belongs after the parse, since it
 * reads the flag the parse fills.
 */
#include "platform/sdl/HostCommandLine.h"

#include <optional>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/cli/CommandLine.h"

namespace platform {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

struct WindowSize {
    int width;
    int height;
};

// Splits at the first 'x' and parses both halves, so "1280x720" gives 1280 and 720, while "32x720"
// gives nothing because 32 is below kMinSide.
std::optional<WindowSize> windowSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto w = cli::parseInteger(text.substr(0, x), kMinSide, kMaxSide);
    const auto h = cli::parseInteger(text.substr(x + 1), kMinSide, kMaxSide);
    if (!w || !h) {
        return std::nullopt;
    }
    return WindowSize{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace

void addHostOptions(CLI::App& app, HostOptions& options) {
    // The '!' makes --windowed store false in the field that --fullscreen sets to true.
    app.add_flag("--fullscreen,!--windowed", options.fullscreen,
                 "start in fullscreen, or in a window (the default); F11 toggles");
    const CLI::Validator sizeCheck(
        [](std::string& value) -> std::string {
            return windowSize(value) ? std::string()
                                     : "'" + value + "' is not WxH from 64x64 to 16384x16384";
        },
        "");
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& value) {
               // Dereferenced without a test because sizeCheck runs before this callback and
               // rejects any text that windowSize cannot read.
               const WindowSize size = *windowSize(value);
               options.windowWidth = size.width;
               options.windowHeight = size.height;
           },
           "window size in pixels, for example 1280x720")
        ->type_name("WxH")
        ->check(sizeCheck);
    // Defined before --screenshot, whose callback sees it (CLI11 runs them in
    // this order, whatever the order on the command line).
    app.add_option("--frames", options.frames, "quit after N frames")
        ->type_name("N")
        ->check(cli::wholeNumber(1, 1000000));
    app.add_option_function<std::string>(
           "--screenshot",
           [&options](const std::string& file) {
               options.screenshotFile = file;
               // Zero would mean no frame limit, so it becomes one frame; with --frames 5 the 5
               // stays.
               if (options.frames == 0) {
                   options.frames = 1;
               }
           },
           "write the window to a PNG after --frames frames, then quit")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](std::string& value) { return value.empty() ? "a file name is wanted" : ""; }, ""));
    app.add_flag("--verbose", options.verbose, "log informational lines too");
}

void applyVerbosity(const HostOptions& options) {
    // Raises the threshold to Warning but never lowers it, so a stricter level set earlier
    // survives.
    if (!options.verbose && log::getLevel() < log::Level::Warning) {
        log::setLevel(log::Level::Warning);
    }
}

}  // namespace platform
