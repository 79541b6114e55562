// Failed look-up attempts counted per key (a teacher of a school, an
// address): after `maxFailures` within `window` seconds the key waits until
// the oldest of them is older than the window. Thread safe.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace kestrin::server {

class AttemptLimit {
public:
    AttemptLimit(int maxFailures, std::int64_t windowSeconds) : max_(maxFailures), window_(windowSeconds) {}

    // Seconds the key still has to wait at `now`; 0 when it may try.
    std::int64_t waitSeconds(const std::string& key, std::int64_t now);
    void recordFailure(const std::string& key, std::int64_t now);

private:
    void forgetOld(std::deque<std::int64_t>& times, std::int64_t now) const;

    int max_;
    std::int64_t window_;
    std::mutex mutex_;
    std::map<std::string, std::deque<std::int64_t>> failures_;
};

}  // namespace kestrin::server
