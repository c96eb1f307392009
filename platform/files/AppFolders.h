#pragma once

#include <string>

namespace platform {

// The desktop folders of a program: where its read-only files are and where it
// keeps what it writes. Paths returned end with '/'; "" means none was found.

// The folder holding the running executable.
std::string executableFolder();

// The program's read-only files: the folder named by the environment variable
// `overrideVariable` when it is set (development, tests); otherwise
// "share/<application>/" beside the executable's folder or one of its nearer
// ancestors, which finds both an installed tree (<prefix>/bin/ and
// <prefix>/share/<application>/) and a build tree (build/share/<application>/).
// Nothing is ever looked up through paths of the machine that built it.
std::string findResourceFolder(const std::string& application, const char* overrideVariable);

// "$XDG_DATA_HOME/<application>/" (by default "~/.local/share/<application>/"),
// created when missing. Files an older install kept in the doubled folder
// "<application>/<application>/" move up first; a file that exists in both
// places is never overwritten, its old copy stays where it was (logged).
std::string prepareDataFolder(const std::string& application);

// The migration step alone, for a data folder that exists.
void moveUpDoubledFolder(const std::string& dataFolder, const std::string& application);

}  // namespace platform
