/*
 * receive() pushes reports from the worker thread into a deque under mutex_, and next() takes them
 * from the front. next() sets finished_ from the report it takes, so once the final report has
 * been taken every later call returns nothing at once.
 */
#include "worker/report_queue.h"

namespace kestrin {

void ReportQueue::receive(ProgressReport report) {
    {
        std::lock_guard lock(mutex_);
        reports_.push_back(std::move(report));
    }
    arrived_.notify_all();
}

std::optional<ProgressReport> ReportQueue::next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (finished_) return std::nullopt;
    if (!arrived_.wait_for(lock, timeout, [&] { return !reports_.empty(); })) return std::nullopt;
    ProgressReport report = std::move(reports_.front());
    reports_.pop_front();
    finished_ = report.final;
    return report;
}

std::size_t ReportQueue::pending() const {
    std::lock_guard lock(mutex_);
    return reports_.size();
}

}  // namespace kestrin
