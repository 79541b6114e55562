// Which copies of a school's project the server lets go: every copy of the
// last 30 days stays, and of older copies the last of each week (weeks start
// on Monday in the server's local time).
#pragma once

#include "server/storage.h"

#include <cstdint>
#include <vector>

namespace kestrin::server {

inline constexpr std::int64_t kKeepAllCopiesSeconds = 30 * 24 * 3600;

// The numbers of the copies the rule removes at the moment `now`.
std::vector<std::int64_t> CopiesToPrune(const std::vector<CopyRecord>& copies, std::int64_t now);

}  // namespace kestrin::server
