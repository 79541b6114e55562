/*
 * Reads the system clock: now breaks the current time into local calendar fields with localtime_r,
 * and seconds returns the raw count since the epoch.
 */
#include "common/clock.h"

#include <ctime>

namespace kestrin {

LocalTime SystemClock::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // struct tm counts years from 1900 and months from 0, hence the +1900 and +1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t SystemClock::seconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace kestrin
