/*
 * Forks the given program with its standard output on a pipe and blocks until the child's first
 * line, or the end of its output, has arrived; stop sends SIGTERM and waits for the exit.
 */
#include "support/server_process.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace kestrin::testing {

ServerProcess::ServerProcess(const std::string& program, const std::filesystem::path& data, const std::string& listen) {
    int out[2];
    // When the pipe fails, pid_ stays -1 and line_ empty, so the destructor sends nothing.
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program.c_str(), program.c_str(), "--data", data.c_str(), "--listen", listen.c_str(), nullptr);
        _exit(127);
    }
    // Closing the parent's write end lets the read loop end if the child exits before a newline.
    close(out[1]);
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line_ += c;
    close(out[0]);
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0 && status_ < 0) stop();
}

int ServerProcess::stop() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
}

}  // namespace kestrin::testing
