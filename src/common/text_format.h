// printf-style formatting of the program's message texts ("教师：%s在星期：%d…").
#pragma once

#include <string>

namespace kestrin {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kestrin
