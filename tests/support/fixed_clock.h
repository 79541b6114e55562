// A clock that always tells the same time.
#pragma once

#include "common/clock.h"

namespace kestrin::testing {

class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalTime t, std::int64_t seconds = 1'000'000'000) : time_(t), seconds_(seconds) {}
    LocalTime now() const override { return time_; }
    std::int64_t seconds() const override { return seconds_; }

private:
    LocalTime time_;
    std::int64_t seconds_;
};

}  // namespace kestrin::testing
