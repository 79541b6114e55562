#include "server/copy_keeping.h"

#include <ctime>
#include <map>

namespace kestrin::server {

namespace {

// The Monday-based week a moment falls in, counted in local days.
std::int64_t LocalWeek(std::int64_t at) {
    std::time_t t = static_cast<std::time_t>(at);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::int64_t day = (at + tm.tm_gmtoff) / 86400;
    if ((at + tm.tm_gmtoff) % 86400 < 0) --day;
    // 1970-01-01 was a Thursday: shifting by 3 days puts week starts on Mondays.
    std::int64_t shifted = day + 3;
    return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

bool Later(const CopyRecord& a, const CopyRecord& b) {
    return a.uploadedAt != b.uploadedAt ? a.uploadedAt > b.uploadedAt : a.number > b.number;
}

}  // namespace

std::vector<std::int64_t> CopiesToPrune(const std::vector<CopyRecord>& copies, std::int64_t now) {
    std::map<std::int64_t, const CopyRecord*> lastOfWeek;
    for (const auto& c : copies) {
        if (c.uploadedAt > now - kKeepAllCopiesSeconds) continue;
        auto& last = lastOfWeek[LocalWeek(c.uploadedAt)];
        if (!last || Later(c, *last)) last = &c;
    }
    std::vector<std::int64_t> pruned;
    for (const auto& c : copies) {
        if (c.uploadedAt > now - kKeepAllCopiesSeconds) continue;
        if (lastOfWeek[LocalWeek(c.uploadedAt)] != &c) pruned.push_back(c.number);
    }
    return pruned;
}

}  // namespace kestrin::server
