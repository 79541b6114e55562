/*
 * Runs a shell command line and returns its exit code, standard output and standard error.
 * Standard output is read through a pipe until it closes. Standard error goes to a file in a
 * scratch folder and is read once the command has finished.
 */
#include "support/run_command.h"

#include "support/scratch_folder.h"

#include <sys/wait.h>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace kestrin::testing {

CommandRun RunCommand(const std::string& commandLine) {
    ScratchFolder dir;
    const std::filesystem::path errFile = dir / "stderr.txt";
    // The path is quoted so that the shell writes the error output to the scratch file, away from
    // the pipe.
    const std::string cmd = commandLine + " 2>'" + errFile.string() + "'";
    CommandRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    // If popen fails, the result keeps its defaults: code -1 and empty output.
    if (!pipe) return run;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    // pclose waits for the command after its output has been read to the end; a signal or abnormal
    // end gives code -1.
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    run.err = s.str();
    return run;
}

}  // namespace kestrin::testing
