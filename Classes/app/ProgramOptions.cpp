/*
 * Declares the program's command-line options on a CLI::App and binds them to the fields of a
 * ProgramOptions. Nothing is parsed here: values are checked and stored when the app parses its
 * arguments, so the options object must still exist then.
 */
#include "app/ProgramOptions.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/cli/CommandLine.h"

namespace rokka {

namespace {

// The folder, created when missing, can hold the data file.
CLI::Validator usableFolder() {
    // A validator returns an empty string to accept a value and the error's text to refuse it.
    return CLI::Validator(
        [](std::string& folder) -> std::string {
            // The error code keeps both calls from throwing. The result of creating is not looked
            // at: is_directory() decides, so a folder that exists passes and a plain file of that
            // name is refused.
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            return std::filesystem::is_directory(folder, error) ? std::string()
                                                                : "cannot use the folder " + folder;
        },
        "");
}

CLI::Validator readableFile() {
    return CLI::Validator(
        [](std::string& file) -> std::string {
            // Only tries to open the file; what the script says is not checked here.
            return std::ifstream(file) ? std::string() : "cannot read " + file;
        },
        "");
}

}  // namespace

// The names in screens are the ones --screen accepts, so the list must be complete before this
// call.
void addProgramOptions(CLI::App& app, ProgramOptions& options,
                       const std::vector<std::string>& screens) {
    using platform::cli::wholeNumber;
    app.add_option("--data-dir", options.dataDirectory,
                   "the folder of the data file and saved game")
        ->type_name("DIR")
        ->check(usableFolder());
    app.add_option("--screen", options.screen, "open a screen directly")
        ->type_name("NAME")
        ->check(platform::cli::oneOf(screens));
    app.add_option("--script", options.scriptFile,
                   "play timed touches and keys (design points) into the screens")
        ->type_name("FILE")
        ->check(readableFile());
    app.add_flag("--autoplay", options.autoplay, "a computer seat plays for the player");
    app.add_option("--deals", options.deals, "quit after N finished deals")
        ->type_name("N")
        ->check(wholeNumber(1, 4294967295));
    app.add_option("--bench", options.benchFile, "write frame-time figures as JSON at the end")
        ->type_name("FILE");
    app.add_flag("--debug", options.debug, "show the debug panel (Tab toggles it)");
    app.add_option("--language", options.language, "choose the language (kept for later runs)")
        ->type_name("LANG")
        ->check(platform::cli::oneOf({"vi", "en"}));
    // 6 is the expert, offered after level 5 by the settings too.
    app.add_option("--difficulty", options.difficulty,
                   "choose the difficulty, 6 the expert (kept for later runs)")
        ->type_name("LEVEL")
        ->check(wholeNumber(1, 6));
    app.add_flag("--fast", options.fast, "run as fast as the machine goes (with --autoplay)");
    app.add_flag("--no-dealing-aid", options.noDealingAid,
                 "deal seat 0 like every seat (repeatable scripted runs)");
    // The callback runs only when --seed is given, so 0 is a seed like the others; the range, that
    // of 32 unsigned bits, is checked before it.
    app.add_option_function<std::uint32_t>(
           "--seed", [&options](std::uint32_t seed) { options.seed = seed; },
           "deal d of the run gets its hands and leader from N and d (the same deals in every "
           "run; the computers' play varies)")
        ->type_name("N")
        ->check(wholeNumber(0, 4294967295));
}

}  // namespace rokka
