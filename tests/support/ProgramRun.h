#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <string>

// Runs a shell command to its end and keeps what it printed and how it
// exited; onLine sees each line as it arrives (a test can react while the
// program still runs).
struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

inline ProgramRun runProgram(const std::string& command,
                             const std::function<void(const std::string&)>& onLine = {}) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
        if (onLine) {
            onLine(buffer);
        }
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
