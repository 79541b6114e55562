/*
 * Stores whole numbers in a Profile as decimal text and reads them back with a fallback.
 */
#include "common/profile.h"

#include <charconv>

namespace kestrin {

int ProfileNumber(const Profile& profile, std::string_view section, std::string_view key, int fallback) {
    const std::string t = profile.text(section, key);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Empty text, non-numbers, values beyond int, and trailing characters such as "12a" all give
    // the fallback; from_chars accepts a leading '-' but not '+' or spaces, so " 12" falls back
    // too.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return fallback;
    return value;
}

void SetProfileNumber(Profile& profile, std::string_view section, std::string_view key, int value) {
    profile.setText(section, key, std::to_string(value));
}

}  // namespace kestrin
