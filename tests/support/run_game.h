#pragma once
// The game binary run as a player's machine would run it, for tests of what a whole process does.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace game_test {

struct ProcessResult {
    int status = -1;  // the exit status; -1 when the game did not exit by itself (a signal, no process)
    std::string output;
};

// Runs the game binary with the given arguments (shell words, redirections included) and returns what it
// wrote to standard output.
inline ProcessResult RunGameBinary(const std::string& arguments) {
    const std::string command = std::string(SIDETRACK_BINARY) + " " + arguments;
    ProcessResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace game_test
