// Jobs that run beside the program without the school model: the upload of
// a saved project file, for one. One thread takes them in the order they
// came; each job's closing line goes to the outcome sink on that thread
// (the desktop forwards it to the status bar).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace kestrin {

class BackgroundJobs {
public:
    // The job's work; its result is the line the officer is told.
    using Job = std::function<std::string(std::stop_token)>;
    using OutcomeSink = std::function<void(const std::string&)>;

    explicit BackgroundJobs(OutcomeSink outcome);
    // Jobs not begun are dropped; the running one is asked to stop and
    // awaited.
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    void post(Job job);
    // Waits until every job posted so far has told its outcome.
    void drain();

private:
    void run(std::stop_token stop);

    OutcomeSink outcome_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    std::jthread thread_;  // last: started once the rest is in place
};

}  // namespace kestrin
