/*
 * printf-style formatting into a std::string.
 */
#include "common/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace kestrin {

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures the output, on a copy, because a va_list can be walked once.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<std::size_t>(n));
        // The size passed includes the terminating NUL.
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    va_end(args);
    return out;
}

}  // namespace kestrin
