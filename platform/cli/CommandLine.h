#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What every program's command line shares, on CLI11: --help and --version,
// values checked before they are converted, and one way to report a bad
// argument.
namespace platform::cli {

// A whole decimal number in [min, max]. Anything else is refused: a sign
// where none is allowed, a fraction ("1.5"), trailing text, an empty text, a
// number out of range (so "-5" never wraps to four billion).
std::optional<long long> parseInteger(std::string_view text, long long min, long long max);

// The value is a whole number in [min, max] (parseInteger), shown in the
// help as "min to max": "'-5' is not a whole number from 1 to 1000".
CLI::Validator wholeNumber(long long min, long long max);

// The value is one of `names`: "'fr' is none of vi, en".
CLI::Validator oneOf(std::vector<std::string> names);

// The value names an existing folder: "'/nowhere' is no folder".
CLI::Validator existingFolder();

// Makes `app` answer -h/--help and --version (printing "<name> <version>"),
// both on standard output. The app's name is the program's name in every
// message, whatever path started it.
void setUp(CLI::App& app, const std::string& version);

// The problem a failed parse names, in one line: "--deals: '-5' is not a
// whole number from 1 to 1000", "unknown option '--turbo'".
std::string describe(const CLI::App& app, const CLI::Error& error);

// Reads the arguments. Empty when the program goes on; otherwise the exit
// status: 0 after --help or --version, 2 after a bad argument, which is
// reported on standard error as "<name>: <problem> (see --help)".
std::optional<int> parse(CLI::App& app, int argc, const char* const* argv);

// "<name>: <problem> (see --help)" on standard error; the exit status of a bad
// command line, 2. For checks CLI11 cannot make (an argument that needs
// another).
int usageError(const CLI::App& app, const std::string& problem);

}  // namespace platform::cli
