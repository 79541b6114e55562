// The name rules of data entry: which grade and course names the program
// can read back out of class names and lesson texts, and names typed with
// blanks.
#pragma once

#include "common/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// Blanks (spaces, tabs, full-width spaces) removed.
std::string RemoveBlanks(std::string_view text);
// The same blanks taken off both ends only.
std::string TrimBlanks(std::string_view text);

// Whether a grade name can be used: a bracket or "班" would make its class
// names ambiguous.
Result CheckGradeName(std::string_view name);

// An odd/even course name names one half of a pair: a name holding both
// "单周" and "双周" (after its first character) names neither.
bool IsMixedOddEvenName(std::string_view name);

// The names joined by ";", as the deletion questions list them.
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace kestrin
