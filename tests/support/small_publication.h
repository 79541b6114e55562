// The small school the server's tests and its fuzz target publish: two
// classes, two teachers with known codes (王芳 123456, 李雷 654321).
#pragma once

#include "exchange/publication.h"

#include <string>

namespace kestrin::testing {

Publication SmallPublication(const std::string& chineseCourse = "语文");

}  // namespace kestrin::testing
