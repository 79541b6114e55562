/*
 * Runs posted jobs one at a time, oldest first, on a thread the constructor starts. mutex_ guards
 * jobs_ and busy_, and changed_ wakes the thread on post() and wakes drain() once the queue is
 * empty and no job runs. A thrown exception's message stands in for the job's result, and an empty
 * result reaches no sink.
 */
#include "worker/background_jobs.h"

#include <exception>

namespace kestrin {

BackgroundJobs::BackgroundJobs(OutcomeSink outcome)
    : outcome_(std::move(outcome)), thread_([this](std::stop_token stop) { run(std::move(stop)); }) {}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(mutex_);
        jobs_.clear();
    }
    thread_.request_stop();
    changed_.notify_all();
}

void BackgroundJobs::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void BackgroundJobs::drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundJobs::run(std::stop_token stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // Returns false only on a stop request while no job is queued; the destructor empties
            // the queue before it asks.
            if (!changed_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        std::string line;
        try {
            line = job(stop);
        } catch (const std::exception& e) {
            line = e.what();
        }
        if (!line.empty()) outcome_(line);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        changed_.notify_all();
    }
}

}  // namespace kestrin
