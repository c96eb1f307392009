/*
 * Builds on CLI11 to check option values, word its errors and turn a parse into an exit status. A
 * validator here returns an empty string to accept a value or a message to refuse it; the refusal
 * surfaces in parse() as a ParseError, which describe() puts into one line and usageError()
 * prints. setUp() has to run before parse(), since it registers the version flag and the help
 * formatter.
 */
#include "platform/cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

namespace platform::cli {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// CLI11's help, without the values of negated flags in the names
// ("--fullscreen,--windowed{false}" reads "--fullscreen,--windowed").
class HelpFormatter : public CLI::Formatter {
public:
    // Cuts out one {...} group at a time and searches again from the start; a brace that is never
    // closed drops the rest of the name.
    std::string make_option_name(const CLI::Option* option, bool positional) const override {
        std::string name = CLI::Formatter::make_option_name(option, positional);
        for (std::size_t open = name.find('{'); open != std::string::npos; open = name.find('{')) {
            const std::size_t close = name.find('}', open);
            name.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
        }
        return name;
    }
};

}  // namespace

std::optional<long long> parseInteger(std::string_view text, long long min, long long max) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so the end check is
    // what refuses "1.5", where it stops after the 1. A number too big for long long sets the
    // error instead.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

CLI::Validator wholeNumber(long long min, long long max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& value) -> std::string {
            if (parseInteger(value, min, max)) {
                return {};
            }
            return "'" + value + "' is not a whole number from " + range;
        },
        range);
}

CLI::Validator oneOf(std::vector<std::string> names) {
    // Built before the lambda below takes names by move, after which there would be nothing left
    // to join.
    const std::string list = joined(names);
    return CLI::Validator(
        [names = std::move(names), list](std::string& value) -> std::string {
            if (std::find(names.begin(), names.end(), value) != names.end()) {
                return {};
            }
            return "'" + value + "' is none of " + list;
        },
        "one of " + list);
}

CLI::Validator existingFolder() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            std::error_code error;
            // With the error_code overload a path that cannot be examined gives false instead of
            // throwing.
            return std::filesystem::is_directory(value, error) ? std::string()
                                                               : "'" + value + "' is no folder";
        },
        "");
}

void setUp(CLI::App& app, const std::string& version) {
    // The name is copied into the version text here, so the app must have its name before this
    // call.
    app.set_version_flag("--version", app.get_name() + " " + version, "print the version and exit");
    app.set_help_flag("-h,--help", "print this help and exit");
    app.formatter(std::make_shared<HelpFormatter>());
}

std::string describe(const CLI::App& app, const CLI::Error& error) {
    // (CLI11 names this error after the app, so it is told by its type.)
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const std::vector<std::string> extras = app.remaining();
        if (!extras.empty()) {
            const std::string& first = extras.front();
            // A lone "-" is no option: "--turbo" reads as an unknown option, "-" as an unexpected
            // argument.
            return (first.size() > 1 && first[0] == '-' ? "unknown option '"
                                                        : "unexpected argument '") +
                   first + "'";
        }
    }
    // "--deals: 1 required N:1 to 10 missing" says less than this.
    const std::string text = error.what();
    const std::size_t colon = text.find(": ");
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr &&
        colon != std::string::npos && text.ends_with(" missing")) {
        // Keeps what stands before the first ": ", so the example above becomes "--deals wants a
        // value".
        return text.substr(0, colon) + " wants a value";
    }
    return text;
}

std::optional<int> parse(CLI::App& app, int argc, const char* const* argv) {
    try {
        // CLI11 reports help and version as exceptions derived from ParseError, so their handlers
        // must stand before the general one, or both would end with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help() << std::flush;
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << std::endl;
        return 0;
    } catch (const CLI::ParseError& error) {
        return usageError(app, describe(app, error));
    }
    return std::nullopt;
}

int usageError(const CLI::App& app, const std::string& problem) {
    std::fprintf(stderr, "%s: %s (see --help)\n", app.get_name().c_str(), problem.c_str());
    return 2;
}

}  // namespace platform::cli
