// Local time for backup names and dates, and the scheduler's seed; tests
// inject a fixed clock.
#pragma once

#include <cstdint>

namespace kestrin {

struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // Seconds since the epoch (the seed of a scheduling run).
    virtual std::int64_t seconds() const = 0;
};

// The machine's own clock.
class SystemClock final : public Clock {
public:
    LocalTime now() const override;
    std::int64_t seconds() const override;
};

}  // namespace kestrin
