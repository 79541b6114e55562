// The pinyin initials of Chinese characters, as runs of consecutive code
// points: letters[i] is the lower-case initial of code point first + i, or
// '.' when the character has no Mandarin reading.
#pragma once

#include <cstddef>

namespace kestrin::detail {

struct InitialSegment {
    char32_t first;
    std::size_t length;
    const char* letters;
};

extern const InitialSegment kInitialSegments[];
extern const std::size_t kInitialSegmentCount;

}  // namespace kestrin::detail
