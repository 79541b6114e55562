// Runs a command line of the shell (a program under test, with its
// arguments) and gives its exit code, standard output and standard error.
#pragma once

#include <string>

namespace kestrin::testing {

struct CommandRun {
    int code = -1;  // the exit code; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

CommandRun RunCommand(const std::string& commandLine);

}  // namespace kestrin::testing
