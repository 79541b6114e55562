// A receiver that queues the reports for a thread that waits for them: the
// command line and tests. Once the final report has been taken, the queue
// is finished and gives nothing more.
#pragma once

#include "worker/progress.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace kestrin {

class ReportQueue final : public ReportReceiver {
public:
    void receive(ProgressReport report) override;
    // The next report, waiting for it at most `timeout`; nothing after the
    // final report has been taken, or when the time is up.
    std::optional<ProgressReport> next(std::chrono::milliseconds timeout = std::chrono::minutes(10));
    // The reports that have arrived and not been taken.
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<ProgressReport> reports_;
    bool finished_ = false;
};

}  // namespace kestrin
