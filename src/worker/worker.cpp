#include "worker/worker.h"

#include <algorithm>
#include <exception>

namespace kestrin {

namespace {

// Hands the command's reports to the receiver until the final value has
// been reported; later reports are dropped.
class FinalGuard final : public ProgressSink {
public:
    FinalGuard(ReportReceiver& receiver, int finalValue) : receiver_(receiver), finalValue_(finalValue) {}

    void post(int position, std::optional<std::string> text) override {
        if (ended_) return;
        ProgressReport report{std::min(position, finalValue_), std::move(text), position >= finalValue_};
        ended_ = report.final;
        receiver_.receive(std::move(report));
    }
    // Ends the run with the final value unless the command already did.
    void end() { post(finalValue_, std::nullopt); }

private:
    ReportReceiver& receiver_;
    int finalValue_;
    bool ended_ = false;
};

class FunctionCommand final : public WorkerCommand {
public:
    FunctionCommand(int finalValue, WorkerFunction run) : finalValue_(finalValue), run_(std::move(run)) {}
    int finalValue() const override { return finalValue_; }
    void run(SchoolModel& model, ProgressSink& progress, std::stop_token stop) override {
        run_(model, progress, std::move(stop));
    }

private:
    int finalValue_;
    WorkerFunction run_;
};

}  // namespace

std::unique_ptr<WorkerCommand> MakeWorkerCommand(int finalValue, WorkerFunction run) {
    return std::make_unique<FunctionCommand>(finalValue, std::move(run));
}

Worker::~Worker() {
    requestStop();
    wait();
}

bool Worker::start(std::unique_ptr<WorkerCommand> command) {
    if (!command || running()) return false;
    wait();  // the thread of the previous command has delivered its final report
    command_ = std::move(command);
    running_.store(true, std::memory_order_release);
    thread_ = std::jthread([this, &command = *command_](std::stop_token stop) { run(std::move(stop), command); });
    return true;
}

void Worker::requestStop() {
    if (thread_.joinable()) thread_.request_stop();
}

void Worker::wait() {
    if (thread_.joinable()) thread_.join();
}

void Worker::run(std::stop_token stop, WorkerCommand& command) {
    FinalGuard guard(receiver_, command.finalValue());
    try {
        command.run(model_, guard, std::move(stop));
    } catch (const std::exception&) {
        // A command reports its own errors; the run still ends below.
    }
    running_.store(false, std::memory_order_release);
    guard.end();
}

}  // namespace kestrin
