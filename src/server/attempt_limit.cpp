/*
 * Keeps, for each key, a deque of failure times with the oldest first, all guarded by one mutex.
 */
#include "server/attempt_limit.h"

namespace kestrin::server {

void AttemptLimit::forgetOld(std::deque<std::int64_t>& times, std::int64_t now) const {
    while (!times.empty() && times.front() + window_ <= now) times.pop_front();
}

std::int64_t AttemptLimit::waitSeconds(const std::string& key, std::int64_t now) {
    std::lock_guard lock(mutex_);
    auto it = failures_.find(key);
    if (it == failures_.end()) return 0;
    forgetOld(it->second, now);
    if (it->second.empty()) {
        failures_.erase(it);
        return 0;
    }
    if (static_cast<int>(it->second.size()) < max_) return 0;
    // Example: with max 3, window 60, failures at 10, 20 and 30 and now at 40, the wait is 10 + 60
    // − 40 = 30.
    return it->second.front() + window_ - now;
}

void AttemptLimit::recordFailure(const std::string& key, std::int64_t now) {
    std::lock_guard lock(mutex_);
    auto& times = failures_[key];
    forgetOld(times, now);
    times.push_back(now);
    while (static_cast<int>(times.size()) > max_) times.pop_front();
}

}  // namespace kestrin::server
