// kestrin-server running in the background for a test; its first output
// line ("listening on …") is read before the constructor returns.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace kestrin::testing {

class ServerProcess {
public:
    ServerProcess(const std::string& program, const std::filesystem::path& data, const std::string& listen);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& line() const { return line_; }
    // SIGTERM; the exit code (-1 when killed by a signal).
    int stop();

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string line_;
};

}  // namespace kestrin::testing
