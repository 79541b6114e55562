// Runs one long command at a time on its own thread. The worker owns the
// model while the command runs: the caller does not read or write it until
// the final report has arrived (or wait() has returned). Every run ends
// with exactly one final report, carrying the command's final value, also
// when the command was stopped or failed; nothing is reported after it.
#pragma once

#include "worker/progress.h"
#include "worker/worker_command.h"

#include <atomic>
#include <memory>
#include <thread>

namespace kestrin {

class Worker {
public:
    Worker(SchoolModel& model, ReportReceiver& receiver) : model_(model), receiver_(receiver) {}
    // Asks a running command to stop and waits for its end.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts the command on a new thread; refused (false) while a command runs.
    bool start(std::unique_ptr<WorkerCommand> command);
    // Asks the running command to stop at its next stop point.
    void requestStop();
    // Waits until the command has ended and its thread is gone.
    void wait();
    // True from start() until the command has returned (before its final report).
    bool running() const { return running_.load(std::memory_order_acquire); }

private:
    void run(std::stop_token stop, WorkerCommand& command);

    SchoolModel& model_;
    ReportReceiver& receiver_;
    std::unique_ptr<WorkerCommand> command_;
    std::atomic<bool> running_{false};
    std::jthread thread_;
};

}  // namespace kestrin
