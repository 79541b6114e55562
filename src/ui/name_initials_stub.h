// Stand-in for the shared initials operation until it is in the core: the
// initial letters of a name, upper case, for the common characters (those
// of the first GB2312 level, ordered by pronunciation) and ASCII letters.
#pragma once

#include <string>
#include <string_view>

namespace kestrin::ui {

std::string CommonNameInitials(std::string_view name);

}  // namespace kestrin::ui
