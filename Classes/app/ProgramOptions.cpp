#include "app/ProgramOptions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace rokka {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) {
            text += ", ";
        }
        text += name;
    }
    return text;
}

}  // namespace

ProgramOptionsResult parseProgramOptions(const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& screens) {
    ProgramOptionsResult result;
    ProgramOptions& options = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        const bool hasValue = i + 1 < arguments.size() && !arguments[i + 1].empty();
        if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--data-dir") {
            if (!hasValue) {
                return fail("--data-dir wants a folder");
            }
            options.dataDirectory = arguments[++i];
            std::error_code error;
            std::filesystem::create_directories(options.dataDirectory, error);
            if (!std::filesystem::is_directory(options.dataDirectory, error)) {
                return fail("--data-dir: cannot use the folder " + options.dataDirectory);
            }
        } else if (arg == "--screen") {
            if (!hasValue) {
                return fail("--screen wants a name: " + joined(screens));
            }
            options.screen = arguments[++i];
            if (std::find(screens.begin(), screens.end(), options.screen) == screens.end()) {
                return fail("--screen: unknown screen " + options.screen + " (" + joined(screens) +
                            ")");
            }
        } else if (arg == "--script") {
            if (!hasValue) {
                return fail("--script wants a file");
            }
            options.scriptFile = arguments[++i];
            if (!std::ifstream(options.scriptFile)) {
                return fail("--script: cannot read " + options.scriptFile);
            }
        } else if (arg == "--deals") {
            unsigned deals = 0;
            const std::string* text = hasValue ? &arguments[++i] : nullptr;
            const auto parsed =
                text ? std::from_chars(text->data(), text->data() + text->size(), deals)
                     : std::from_chars_result{nullptr, std::errc::invalid_argument};
            if (!text || parsed.ec != std::errc() || parsed.ptr != text->data() + text->size() ||
                deals == 0) {
                return fail("--deals wants a positive number");
            }
            options.deals = deals;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--no-dealing-aid") {
            options.noDealingAid = true;
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            const std::string* text = hasValue ? &arguments[++i] : nullptr;
            const auto parsed =
                text ? std::from_chars(text->data(), text->data() + text->size(), seed)
                     : std::from_chars_result{nullptr, std::errc::invalid_argument};
            if (!text || parsed.ec != std::errc() || parsed.ptr != text->data() + text->size()) {
                return fail("--seed wants a number from 0 to 4294967295");
            }
            options.seed = seed;
        } else if (arg == "--difficulty") {
            const std::string value = hasValue ? arguments[++i] : "";
            // 6 is the expert, offered after level 5 by the settings too.
            if (value.size() != 1 || value[0] < '1' || value[0] > '6') {
                return fail("--difficulty wants 1 to 5, or 6 for the expert");
            }
            options.difficulty = static_cast<unsigned>(value[0] - '0');
        } else if (arg == "--language") {
            if (!hasValue || (arguments[i + 1] != "vi" && arguments[i + 1] != "en")) {
                return fail("--language wants vi or en");
            }
            options.language = arguments[++i];
        } else if (arg == "--bench") {
            if (!hasValue) {
                return fail("--bench wants a file");
            }
            options.benchFile = arguments[++i];
        } else {
            return fail("unknown option " + arg);
        }
    }
    return result;
}

std::string programOptionsHelp(const std::vector<std::string>& screens) {
    return "  --data-dir DIR       the folder of the data file and saved game\n"
           "  --screen NAME        open a screen directly: " +
           joined(screens) +
           "\n"
           "  --script FILE        play timed touches and keys (design points) into the screens\n"
           "  --autoplay           a computer seat plays for the player\n"
           "  --deals N            quit after N finished deals\n"
           "  --bench FILE         write frame-time figures as JSON at the end\n"
           "  --debug              show the debug panel (Tab toggles it)\n"
           "  --language vi|en     choose the language (kept for later runs)\n"
           "  --difficulty 1-6     choose the difficulty, 6 the expert (kept for later runs)\n"
           "  --fast               run as fast as the machine goes (with --autoplay)\n"
           "  --no-dealing-aid     deal seat 0 like every seat (repeatable scripted runs)\n"
           "  --seed N             deal d of the run gets its hands and leader from N and d\n"
           "                       (the same deals in every run; the computers' play varies)\n";
}

}  // namespace rokka
